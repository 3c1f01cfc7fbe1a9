#include "core/ui/designer/ReportDesigner.h"

#include "core/base/FileSave.h"
#include "core/base/Services.h"
#include "core/platform/ReportPreview.h"
#include "ui_ReportDesigner.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace qm {

namespace {
// Quiet typing first, then the preview follows.
constexpr int kRefreshDelayMs = 600;
} // namespace

ReportDesigner::ReportDesigner(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::ReportDesigner>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    SourceEdit = ui->SourceEdit;
    PreviewPane = ui->PreviewPane;
    FieldList = ui->FieldList;
    VariableList = ui->VariableList;
    MessageLabel = ui->MessageLabel;
    RefreshBtn = ui->RefreshBtn;
    SaveBtn = ui->SaveBtn;
    CloseBtn = ui->CloseBtn;

    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    SourceEdit->setFont(mono);
    MessageLabel->setStyleSheet(u"color: #b00000;"_s);
    ui->Splitter1->setStretchFactor(0, 0);
    ui->Splitter1->setStretchFactor(1, 3);
    ui->Splitter1->setStretchFactor(2, 2);
    ui->Splitter1->setSizes({170, 560, 470});

    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(kRefreshDelayMs);
    connect(m_refreshTimer, &QTimer::timeout, this, [this] { refreshPreview(); });
    connect(SourceEdit, &QPlainTextEdit::textChanged, this, [this] {
        if (m_loading)
            return;
        m_modified = true;
        updateTitle();
        m_refreshTimer->start();
    });
    connect(FieldList, &QListWidget::itemDoubleClicked, this, &ReportDesigner::insertName);
    connect(VariableList, &QListWidget::itemDoubleClicked, this, &ReportDesigner::insertName);
    connect(RefreshBtn, &QPushButton::clicked, this, [this] { refreshPreview(); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { save(); });
    connect(CloseBtn, &QPushButton::clicked, this, &ReportDesigner::reject);
}

ReportDesigner::~ReportDesigner() = default;

void ReportDesigner::openTemplate(const QString& name)
{
    m_name = name;
    setSource(QString::fromUtf8(readReportSource(name)));
}

void ReportDesigner::setDataSet(const DataSet* data)
{
    m_report.setDataSet(data);
    fillLists();
}

void ReportDesigner::setRows(ReportRows rows)
{
    m_report.setRows(std::move(rows));
    fillLists();
}

void ReportDesigner::setVariable(const QString& name, const QString& value)
{
    m_report.setVariable(name, value);
    fillLists();
}

QString ReportDesigner::source() const
{
    return SourceEdit->toPlainText();
}

void ReportDesigner::setSource(const QString& text)
{
    m_loading = true;
    SourceEdit->setPlainText(text);
    m_loading = false;
    m_modified = false;
    updateTitle();
    refreshPreview();
}

bool ReportDesigner::refreshPreview()
{
    m_refreshTimer->stop();
    const bool ok = m_report.loadFromText(source().toUtf8(), m_name) && m_report.prepare();
    fillLists();
    if (!ok) {
        MessageLabel->setText(m_report.errorString());
        return false;
    }
    MessageLabel->clear();
    PreviewPane->setReport(m_report.prepared());
    return true;
}

bool ReportDesigner::save()
{
    if (m_name.isEmpty())
        return false;
    QString fault;
    if (!parseReportTemplate(source().toUtf8(), m_name, &fault)
        && services().messageDlg(fault + u"\n\n模板有错误，仍然保存吗？"_s, MsgIcon::Warning, MsgButtons::YesNo)
               != MsgAnswer::Yes)
        return false;
    const QString path = shopReportPath(m_name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    if (!saveFileWhole(path, source().toUtf8(), &error)) {
        showError(u"报表模板保存失败！\n"_s + error);
        return false;
    }
    m_modified = false;
    updateTitle();
    return true;
}

void ReportDesigner::fillLists()
{
    const QStringList fields = m_report.fieldNames();
    FieldList->clear();
    FieldList->addItems(fields);
    const QStringList variables = m_report.variableNames() + reportBuiltInNames();
    VariableList->clear();
    VariableList->addItems(variables);
}

void ReportDesigner::insertName(QListWidgetItem* item)
{
    if (!item)
        return;
    SourceEdit->insertPlainText(u'[' + item->text() + u']');
    SourceEdit->setFocus();
}

void ReportDesigner::updateTitle()
{
    QString title = u"报表设计 - report/"_s + m_name;
    if (m_modified)
        title += u" *"_s;
    setWindowTitle(title);
}

bool ReportDesigner::mayClose()
{
    if (!m_modified)
        return true;
    switch (services().messageDlg(u"报表模板已修改，是否保存？"_s, MsgIcon::Question, MsgButtons::YesNoCancel)) {
    case MsgAnswer::Yes: return save();
    case MsgAnswer::No: return true;
    default: return false;
    }
}

void ReportDesigner::reject()
{
    if (mayClose())
        QDialog::reject();
}

void designReport(const QString& name, const DataSet* data, const QList<QPair<QString, QString>>& variables)
{
    ReportDesigner designer;
    for (const auto& [n, v] : variables)
        designer.setVariable(n, v);
    designer.setDataSet(data);
    designer.openTemplate(name);
    services().showModal(&designer);
}

} // namespace qm
