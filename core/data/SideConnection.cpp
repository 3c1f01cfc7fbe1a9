#include "core/data/SideConnection.h"

#include <QPromise>
#include <QSqlQuery>
#include <QSqlRecord>

#include <exception>

namespace qm {

struct SideConnection::Read {
    QString sql;
    QVariantList params;
    QPromise<QVariantList> promise;
};

SideConnection::SideConnection(const ConnectionParams& params) : m_params(params)
{
    // the file or catalog is there: the first connection opened it
    m_params.createIfMissing = false;
}

SideConnection::~SideConnection()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    // reads never started: their promises end cancelled as they go
    m_reads.clear();
}

QFuture<QVariantList> SideConnection::firstRow(const QString& systemSql, const QVariantList& params)
{
    auto read = std::make_unique<Read>();
    read->sql = systemSql;
    read->params = params;
    // started here: a caller may wait on it before the thread comes to it
    read->promise.start();
    QFuture<QVariantList> future = read->promise.future();
    {
        std::lock_guard lock(m_mutex);
        m_reads.push_back(std::move(read));
        if (!m_thread.joinable())
            m_thread = std::thread([this] { serve(); });
    }
    m_wake.notify_one();
    return future;
}

// A Qt SQL connection is used only in the thread that opened it: this one opens, reads
// and closes it.
void SideConnection::serve()
{
    std::unique_ptr<Database> db;
    for (;;) {
        std::unique_ptr<Read> read;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_reads.empty(); });
            if (m_stopping)
                break;
            read = std::move(m_reads.front());
            m_reads.pop_front();
        }
        if (read->promise.isCanceled()) {
            read->promise.finish();
            continue;
        }
        try {
            if (!db)
                db = Database::open(m_params);
            QSqlQuery q = db->select(read->sql, read->params);
            QVariantList row;
            if (q.next()) {
                for (int i = 0; i < q.record().count(); ++i)
                    row.append(q.value(i));
            }
            read->promise.addResult(row);
        } catch (...) {
            read->promise.setException(std::current_exception());
        }
        read->promise.finish();
    }
    db.reset();
}

} // namespace qm
