/*
 * Checks how each SQL dialect rewrites like and ilike. PostgreSQL turns like into ilike and puts
 * escape '' after the whole pattern expression. SQLite leaves like as written but maps ilike to
 * like and adds the same escape clause. SQL Server maps ilike to plain like.
 */
#include "core/tpostgresdialect.h"
#include "core/tsqlitedialect.h"
#include "core/tsqlserverdialect.h"

#include <gtest/gtest.h>

namespace {

// Where the clause that switches the escape character off lands decides what the pattern is.
TEST(TDialectTest, LikeGetsItsEngineFormAfterTheWholePattern)
{
    struct TCase
    {
        const char *sql;
        const char *postgres;
        const char *sqlite;
    };
    // The cases end the pattern in different places: at the end of the text, before and, after a
    // concatenation inside parentheses, and after a call whose arguments contain commas. One
    // pattern already has an escape clause, which is kept, and a 'like' inside a string literal is
    // left alone.
    const TCase cases[] = {
        {"select * from t where a like :p", "select * from t where a ilike :p escape ''", "select * from t where a like :p"},
        {"select * from t where a LIKE :p and b=1", "select * from t where a ilike :p escape '' and b=1",
         "select * from t where a LIKE :p and b=1"},
        {"select * from t where (a like :p or b not like 'x' || :q) order by a",
         "select * from t where (a ilike :p escape '' or b not ilike 'x' || :q escape '') order by a",
         "select * from t where (a like :p or b not like 'x' || :q) order by a"},
        {"select * from t where a like upper(:p, 'y'), 1", "select * from t where a ilike upper(:p, 'y') escape '', 1",
         "select * from t where a like upper(:p, 'y'), 1"},
        {"select * from t where a like :p escape '!'", "select * from t where a ilike :p escape '!'",
         "select * from t where a like :p escape '!'"},
        {"select * from t where a ilike :p and b='like'", "select * from t where a ilike :p escape '' and b='like'",
         "select * from t where a like :p escape '' and b='like'"},
    };
    const TPostgresDialect postgres;
    const TSqliteDialect sqlite;
    for (const TCase &c : cases) {
        EXPECT_EQ(postgres.Translate(c.sql), c.postgres) << c.sql;
        EXPECT_EQ(sqlite.Translate(c.sql), c.sqlite) << c.sql;
    }
    // SQL Server gets no escape clause here.
    EXPECT_EQ(TSqlServerDialect().Translate("select * from t where a ilike :p"), "select * from t where a like :p");
}

} // namespace
