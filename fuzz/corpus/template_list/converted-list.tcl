Creating Custom List for calendars beginning on March 1, 2003 and ending on February 28, 2005
ON January 3,  2004 SchoolHolidays
ON March 5,  2003 SchoolHolidays
