#pragma once

#include <QTextBrowser>

namespace qm {

// The text of the help window: the shipped HTML documents, their links to each other and
// their pictures, read from the files beside the program. A picture wider than a page of
// the window is shown narrower (the screenshots are as wide as the windows they show).
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    static constexpr int kPictureWidth = 760;

    explicit HelpBrowser(QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;
};

} // namespace qm
