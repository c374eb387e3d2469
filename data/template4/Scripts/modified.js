/*
Writes the date the page was last changed.
*/
document.write("Last modified: " + document.lastModified);
