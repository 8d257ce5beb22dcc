#pragma once

class QTranslator;
class QCoreApplication;

namespace kelvor {

// Installs Qt's own Chinese texts (qtbase_zh_CN from Qt's translations folder) into the
// application, so that standard buttons and dialogs read 确定, 取消, 是, 否 and the file
// dialog speaks Chinese. Call it before the first window. The translator belongs to the
// application; nullptr when the translation is not installed (Qt's English texts stay).
QTranslator *InstallQtChineseTranslation(QCoreApplication &app);

} // namespace kelvor
