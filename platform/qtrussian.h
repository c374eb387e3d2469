#pragma once
// Qt's own texts (the print and file dialogs, the standard buttons) in Russian, from the Russian
// translations of Qt when the system has them.
#include <QTranslator>
#include <memory>

// A translator of Qt's own texts into Russian, installed in the application; nullptr when Qt's
// Russian translations are missing. Destroying it brings the English texts back.
std::unique_ptr<QTranslator> InstallQtRussian();
