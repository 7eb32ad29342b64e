/*
 * Checks that SQL Server text loses its dbo prefix and NOLOCK hint, with ISNULL becoming ifnull,
 * and that a call's doubled quote is unescaped.
 */
#include "dbengine/dialect/Dialect.h"

#include <gtest/gtest.h>

using namespace dbengine;

TEST(DialectSmoke, TranslatesAndParses)
{
    EXPECT_EQ(translateSql("SELECT ISNULL(a, 1) FROM dbo.T WITH (NOLOCK)", Dialect::SqlServer), "SELECT ifnull(a, 1) FROM T");
    const auto call = parseProcedureCall("CNC_CONS_X 'a''b', 5", Dialect::SqlServer);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->name, "CNC_CONS_X");
    ASSERT_EQ(call->args.size(), 2u);
    EXPECT_EQ(call->args[0].toString(), "a'b");
}
