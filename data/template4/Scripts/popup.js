/*
Opens url in a new window of the given size; returns false so that
the link is not followed.
*/
function openPopup(url, width, height) {
  window.open(url, "popup", "width=" + width + ",height=" + height + ",resizable=yes,scrollbars=yes");
  return false;
}
