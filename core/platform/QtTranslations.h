#pragma once

class QCoreApplication;

namespace qm {

// Qt's own texts (a text box's context menu, the file dialogs, standard buttons, the
// calendars and date pickers) in Chinese whatever the system locale: Qt's Chinese
// translations are installed on the application and the Chinese locale becomes every
// widget's default. Called once, right after the application object is made and before
// any window. Stored and printed formats never go through the locale (dates are
// written "yyyy-MM-dd", numbers by the format helpers), so they stay as they are.
// False when Qt's translations are not installed: the texts stay English and the
// program goes on.
bool useChineseForQtTexts(QCoreApplication& app);

} // namespace qm
