#pragma once
// Qt's own texts (the print and file dialogs, the standard buttons, the embedded browser's menu)
// in Russian, from the Russian translations of Qt when the system has them.
#include <QTranslator>
#include <memory>
#include <vector>

// Translators of Qt's own texts into Russian, installed in the application: Qt's widgets and Qt
// WebEngine, each when the system has its translation; empty when Qt's Russian translations are
// missing. Destroying them brings the English texts back.
std::vector<std::unique_ptr<QTranslator>> InstallQtRussian();
