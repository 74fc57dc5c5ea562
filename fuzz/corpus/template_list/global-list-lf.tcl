Creating a Global Template Custom List
DV December 31, 2999 Feast!day
not an item

ON February 29, 2003 no such day
