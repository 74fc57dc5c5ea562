Creating Custom List for 2 year Calendars beginning on March 1, 2003 and ending on February 28, 2005
ON March 07, 2003 Spring Break
ON March 08, 2003 Spring Break
DV March 07, 2003 Spring Break
