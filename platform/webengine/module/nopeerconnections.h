#pragma once
// WebRTC opens its own sockets, which no request, policy or room sees: every window of a page
// goes without it. The engine runs this script only where a document is loaded; a frame's first
// blank window (where a "javascript:" address also writes) and a window the page opens are
// reached before that. So the script closes each window of the page's own origin the moment it
// appears (a frame added, or its first load) or is handed out (a frame's window or document, a
// window opened), before a script of the page holds it; what it uses it takes before the page's
// first script could change it.
#include <QWebEngineScript>

QWebEngineScript NoPeerConnections();
