#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace Ui {
class TfrmManager;
}
namespace qm {
class DataSet;
class DictionaryGridModel;
}

// The users of the program with their password, sales department and 49 rights. The
// window only shows a row and gathers a change; the checks that keep the shop from being
// locked out and the writing live in core/maintenance/AdminUsers.
class TfrmManager : public qm::FormWindow<QDialog, Ui::TfrmManager> {
    Q_OBJECT
public:
    explicit TfrmManager(QWidget* parent = nullptr);
    ~TfrmManager() override;

    QLineEdit* DBEdit1 = nullptr;       // 用户名
    QLineEdit* DBEdit2 = nullptr;       // 密码: never the stored hash, a mask while unchanged
    QTableView* DBGrid1 = nullptr;
    QComboBox* DBComboBox1 = nullptr;   // 允许销售的仓库
    // DBCheckBox1..49, in the order of adminRightColumns() mapped through rightColumn().
    QList<QCheckBox*> RightBoxes;
    QPushButton* BitBtn1 = nullptr;     // 添加
    QPushButton* BitBtn2 = nullptr;     // 修改
    QPushButton* BitBtn3 = nullptr;     // 删除
    QPushButton* BitBtn4 = nullptr;     // 保存
    QPushButton* BitBtn5 = nullptr;     // 取消
    QPushButton* BitBtn6 = nullptr;     // 退出
    qm::DataSet* ADOQuery1 = nullptr;

    // The right column a check box stands for.
    static QString rightColumn(const QCheckBox* box);
    QCheckBox* boxFor(const QString& rightColumn) const;

    // true: browse state; false: edit state.
    void ButtonCheckBox(bool browse);
    bool isBrowsing() const { return m_browsing; }
    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();

private:
    void reopen(const QString& currentName);
    void showRow();
    qint64 currentKey() const;

    qm::DictionaryGridModel* m_model = nullptr;
    bool m_browsing = true;
    bool m_adding = false;
};

extern TfrmManager* frmManager;
