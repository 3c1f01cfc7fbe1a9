/*
 * Opens the run's one database connection from the settings file and makes it reachable through
 * the global DataModule1 and db(). The constructor registers the module and runs DataModuleCreate,
 * which reads setnet/net. A value of 0 checks and opens the SQLite file under the home folder, 1
 * opens the network edition, and any other value opens nothing. db() throws until a module with a
 * connection exists. useConnection swaps the connection and sets the dialect fields to match it.
 * excelSheetFor lays out a DataSet for the spreadsheet program.
 */
#include "core/data/DataModule.h"

#include "core/base/IniFile.h"
#include "core/base/Paths.h"
#include "core/base/Services.h"
#include "core/data/DataSet.h"
#include "core/data/NetworkConnection.h"
#include "core/data/DatabaseCheck.h"
#include "core/data/RestoreLeftovers.h"
#include "core/schema/SchemaModel.h"

#include <QDebug>
#include <QFileInfo>

using namespace Qt::StringLiterals;

// Set by the constructor, and cleared by the destructor only while it still points at that module.
TDataModule1* DataModule1 = nullptr;

namespace qm {

Database& db()
{
    // Throws instead of returning null, so no caller can go on without a connection.
    if (!DataModule1 || !DataModule1->ADOConnection1())
        throw DbError(u"数据库未连接"_s);
    return *DataModule1->ADOConnection1();
}

SheetData excelSheetFor(const DataSet& data, const QString& title)
{
    SheetData sheet;
    QList<int> columns;
    // Hidden columns are left out, so a sheet column index differs from the dataset's. For
    // example, fields A, hidden B and C put A in column 0 and C in column 1.
    for (int c = 0; c < data.fieldCount(); ++c)
        if (!isHiddenColumn(data.fieldNames().at(c)))
            columns.append(c);
    for (int i = 0; i < columns.size(); ++i)
        sheet.cells.append(SheetCell{2, i, data.fieldNames().at(columns.at(i)), 10});
    for (int r = 0; r < data.recordCount(); ++r) {
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant v = data.value(r, columns.at(i));
            QString text;
            if (!v.isNull())
                text = v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15)
                                                       : v.toString();
            sheet.cells.append(SheetCell{3 + r, i, text, 10});
        }
    }
    // Written after the autofit, so the 16-point title in D1 does not set the width of column D.
    sheet.afterAutofit.append(SheetCell{0, 3, title, 16});
    return sheet;
}

} // namespace qm

TDataModule1::TDataModule1(QObject* parent) : QObject(parent)
{
    DataModule1 = this;
    DataModuleCreate();
}

TDataModule1::~TDataModule1()
{
    // Another module may have replaced this one since; that one stays published.
    if (DataModule1 == this)
        DataModule1 = nullptr;
}

void TDataModule1::DataModuleCreate()
{
    m_ini = std::make_unique<qm::IniFile>(qm::homePath(u"setini/init_ini.ini"_s));
    ServerName = m_ini->readString(u"setnet"_s, u"sn"_s, QString());
    ServerUser = m_ini->readString(u"setnet"_s, u"user"_s, u"sa"_s);
    const int net = m_ini->readInteger(u"setnet"_s, u"net"_s, 0);

    qm::ConnectionParams params;
    // Net 0 uses SQLite, marked by IsAccessDb. Files left behind by a restore are removed before
    // the file is opened.
    if (net == 0) {
        DateDelimiter = u"'"_s;
        IsAccessDb = true;
        params.engine = qm::Engine::Sqlite;
        params.sqlitePath = qm::homePath(u"database/database.db"_s);
        qm::removeRestoreLeftovers(params.sqlitePath);
    } else if (net == 1) {
        DateDelimiter = u"'"_s;
        IsAccessDb = false;
        params = qm::networkEditionParams(ServerName, ServerUser,
                                          m_ini->readString(u"setnet"_s, u"pw"_s, QString()), u"fzdata"_s);
    } else {
        // neither edition chosen: no connection, no dialect, no message
        DateDelimiter.clear();
        IsAccessDb = false;
        return;
    }

    // Any earlier connection goes first, so a failed open leaves connected() false instead of
    // keeping the old connection.
    m_connection.reset();
    try {
        // A missing file skips the file check and is refused by the open or the content check.
        if (params.engine == qm::Engine::Sqlite && QFileInfo::exists(params.sqlitePath))
            qm::checkDatabaseFile(params.sqlitePath);
        m_connection = qm::Database::open(params);
        if (params.engine == qm::Engine::Sqlite)
            qm::checkDatabaseContent(*m_connection, QFileInfo(params.sqlitePath).size());
    } catch (const qm::DbError& e) {
        // A missing, empty, foreign or damaged file is refused as one.
        qWarning() << "database:" << e.message();
        // A connection that opened but failed its check is dropped. The person sees one message,
        // and the details go to the log.
        m_connection.reset();
        qm::showError(u"数据库连接错误！"_s);
    }
}

void TDataModule1::useConnection(std::unique_ptr<qm::Database> db)
{
    m_connection = std::move(db);
    // A null connection clears the connection and leaves DateDelimiter and IsAccessDb as they
    // were.
    if (m_connection) {
        DateDelimiter = u"'"_s;
        IsAccessDb = m_connection->engine() == qm::Engine::Sqlite;
    }
}

void TDataModule1::ExportToExcel(const qm::DataSet& data, const QString& title)
{
    const qm::SheetData sheet = qm::excelSheetFor(data, title);
    QString error;
    // Any failure of openSheet shows this same box.
    if (!qm::services().openSheet(sheet, &error))
        qm::services().messageBox(u"Excel 没有安装!"_s, u"Hello"_s, qm::MsgIcon::Error, qm::MsgButtons::Ok);
}
