#pragma once

#include <QString>

namespace qm {

struct RewriteRules {
    // PostgreSQL folds names to lower case; our tables are created with lower-case Latin letters.
    bool lowercaseLatinNames = false;
    // PostgreSQL's like is case-sensitive; the system expects matching without case.
    bool caseInsensitiveLike = false;
};

// Turns a statement in the system's form into engine text:
//   [name]            -> "name" (Latin letters lowered when asked)
//   select top N ...  -> select ... limit N  (at the end of that select, sub-selects included)
//   like              -> ilike (when asked)
// String literals, quoted identifiers and comments are copied untouched.
QString rewriteSystemSql(const QString& sql, const RewriteRules& rules);

} // namespace qm
