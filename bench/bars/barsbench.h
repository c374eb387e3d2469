#pragma once
// The start of the bar timing programs: the application (offscreen unless a platform is set),
// the classic colours, the bar framework and a form of 640 x 480 with a bar manager in the flat
// look.
#include <QApplication>
#include <QWidget>

#include "bars/controls/framework.h"

class TbxBarManager;

struct TBarsBench {
  TBarsBench(int& argc, char** argv);
  // Shows the form and waits until it is on the screen; whether it is.
  bool ShowForm();

  bool prepared;
  QApplication app;
  const TbxBarFramework framework;
  QWidget form;
  TbxBarManager* manager = nullptr;
};
