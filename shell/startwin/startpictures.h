#pragma once
// The pictures of the start windows, drawn by the program.
#include <QIcon>
#include <QPixmap>

QPixmap SplashPicture();        // 362 x 227
QPixmap WelcomeHeaderPicture();  // the welcome window's top panel
QIcon WelcomeItemIcon(int index);  // 0..5: the six start actions
