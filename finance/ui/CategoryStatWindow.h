#pragma once

#include "core/data/DataSet.h"
#include "core/platform/FormWindow.h"
#include "finance/CategoryStatistics.h"
#include "finance/ui/CategoryStatPanel.h"
#include "finance/ui/RankingTools.h"

#include <QDialog>
#include <QPushButton>

namespace qm {

// The tab a showing of the window starts on.
enum class ShowingTab { First, LastChosen };

// A category statistics window: its form (the grouping tabs, the grid, a chart per measure,
// the kind buttons; the period and the forward/returns buttons where the source has them)
// and what differs between the windows: where the rows come from and the tab a showing
// starts on. Opens maximised; every showing starts empty on today's period.
template <class UiForm>
class CategoryStatWindow : public FormWindow<QDialog, UiForm> {
public:
    DataSet* ADOQuery1 = nullptr;

    void FormShow() override { m_panel->reset(m_showing == ShowingTab::First); }

protected:
    CategoryStatWindow(StatSource source, ShowingTab showing, QWidget* parent)
        : FormWindow<QDialog, UiForm>(parent), m_showing(showing)
    {
        using namespace Qt::StringLiterals;
        UiForm& f = *this->ui;
        this->setWindowFlags(this->windowFlags() | Qt::WindowMinMaxButtonsHint);
        this->setWindowState(Qt::WindowMaximized);
        ADOQuery1 = new DataSet(this);
        ADOQuery1->setObjectName(u"ADOQuery1"_s);

        CategoryStatPanel::Controls c;
        c.query = ADOQuery1;
        c.grid = f.DBGridEh1;
        c.tabs = f.PageControl1;
        // the charts in the order of the source's measures
        c.charts = {f.Chart2, f.Chart1};
        if constexpr (requires { f.Chart3; })
            c.charts << f.Chart3;
        if constexpr (requires { f.Chart4; })
            c.charts << f.Chart4;
        c.bar = f.RadioButton4;
        c.pie = f.RadioButton5;
        c.line = f.RadioButton6;
        if constexpr (requires { f.DateTimePicker1; }) {
            c.all = f.RadioButton1;
            c.forward = f.RadioButton2;
            c.returns = f.RadioButton3;
            c.from = f.DateTimePicker1;
            c.to = f.DateTimePicker2;
        }
        m_panel = new CategoryStatPanel(source, c, this);

        wireListTools(this, f.DBGridEh1, f.Button2, f.Button3, f.BitBtn1);
        QObject::connect(f.BitBtn2, &QPushButton::clicked, m_panel, &CategoryStatPanel::runActiveTab);
    }

private:
    CategoryStatPanel* m_panel = nullptr;
    ShowingTab m_showing;
};

} // namespace qm
