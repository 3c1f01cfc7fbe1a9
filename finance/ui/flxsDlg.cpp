#include "finance/ui/flxsDlg.h"

#include "core/data/DataSet.h"
#include "core/platform/ListGrid.h"
#include "finance/ui/CategoryStatPanel.h"
#include "finance/ui/RankingTools.h"
#include "finance/ui/StatChart.h"
#include "ui_TfrmFlXs.h"

#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

using namespace Qt::StringLiterals;

TfrmFlXs* frmFlXs = nullptr;

TfrmFlXs::TfrmFlXs(QWidget* parent) : FormWindow(parent)
{
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setWindowState(Qt::WindowMaximized);
    ui->Chart2->setSeriesNames(u"PieSeries1"_s, u"Series2"_s, u"Series3"_s);
    ui->Chart1->setSeriesNames(u"Series1"_s, u"Series4"_s, u"Series5"_s);
    ui->Chart3->setSeriesNames(u"BarSeries1"_s, u"PieSeries2"_s, u"LineSeries1"_s);

    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);

    qm::CategoryStatPanel::Controls c;
    c.query = ADOQuery1;
    c.grid = ui->DBGridEh1;
    c.tabs = ui->PageControl1;
    c.charts = {ui->Chart2, ui->Chart1, ui->Chart3};
    c.bar = ui->RadioButton4;
    c.pie = ui->RadioButton5;
    c.line = ui->RadioButton6;
    c.all = ui->RadioButton1;
    c.forward = ui->RadioButton2;
    c.returns = ui->RadioButton3;
    c.from = ui->DateTimePicker1;
    c.to = ui->DateTimePicker2;
    m_panel = new qm::CategoryStatPanel(qm::StatSource::Sales, c, this);

    qm::wireListTools(this, ui->DBGridEh1, ui->Button2, ui->Button3, ui->BitBtn1);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmFlXs::BitBtn2Click);
}

TfrmFlXs::~TfrmFlXs() = default;

void TfrmFlXs::FormShow()
{
    m_panel->reset(true);
}

void TfrmFlXs::opendata(const QString& field, const QString& title)
{
    m_panel->opendata(field, title);
}

void TfrmFlXs::showShape()
{
    m_panel->showShape();
}

void TfrmFlXs::BitBtn2Click()
{
    m_panel->runActiveTab();
}
