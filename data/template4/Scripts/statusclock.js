/*
Shows the current time in the window's status line, once a second.
Copyright (c) Brindlepress. Free to use in your pages.
*/
function showClock() {
  var now = new Date();
  window.status = now.toLocaleTimeString();
  setTimeout("showClock()", 1000);
}
showClock();
