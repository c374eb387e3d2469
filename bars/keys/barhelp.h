#pragma once
// Help over bar items: F1 while a chain of bar windows is in menu mode. The help context is the
// one of the item selected in the chain's head or, when it has none, of the item that opened
// each menu up the chain, the nearest first. The chain closes; without an item's context the
// head window's own context (contexthelp.h) is shown when it has one.
class TCustombxBarControl;

void ShowHelpOverChain(TCustombxBarControl& head);
