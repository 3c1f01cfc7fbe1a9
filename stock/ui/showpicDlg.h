#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>
#include <QString>


namespace Ui {
class Tfrmshowpic;
}

// The goods picture window ("图片"): the picture stretched over the whole window, or the
// caption "没有图片" when the goods have none or it cannot be read.
class Tfrmshowpic : public qm::FormWindow<QDialog, Ui::Tfrmshowpic> {
    Q_OBJECT
public:
    explicit Tfrmshowpic(QWidget* parent = nullptr);
    ~Tfrmshowpic() override;


    // Loads photo/<picture>; hides the image when the name is empty or the file cannot
    // be read. True when a picture shows.
    bool loadPicture(const QString& picture);
};

extern Tfrmshowpic* frmshowpic;

// What every "放大图片" / "显示图片" does: the picture window (created on first use) with
// the goods' picture, shown modally.
void showGoodsPicture(const QString& picture);
