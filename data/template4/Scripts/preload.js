/*
Loads pictures ahead of time so that roll-overs change without a delay.
Call preloadImages with the addresses of the pictures.
*/
function preloadImages() {
  var images = [];
  for (var i = 0; i < arguments.length; i++) {
    images[i] = new Image();
    images[i].src = arguments[i];
  }
  return images;
}
