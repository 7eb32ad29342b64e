/*
 * fnListaAliases reads dbconfig.cfg and returns alias names in file order.
 */
#include "shell/login/AliasList.h"
#include "support/ProgramFolderFixture.h"

class AliasListTest : public ProgramFolderFixture {};

TEST_F(AliasListTest, ListsEntriesInFileOrderWithoutTheAccessControlAlias)
{
    // Empty, blank, "#"-less and "#"-first lines are skipped. CTRACESSO is dropped in any case and
    // spacing. A name is cut at its first "#" with spaces kept, and duplicates differing in case
    // are kept.
    writeDbConfig({"PROD#Provider=SQLOLEDB;Data Source=a", "CTRACESSO#Provider=SQLOLEDB;Data Source=b", "",
                   "   ", " ctracesso #Provider=SQLOLEDB", "sem cerquilha", "#comentario", "TESTE #x#y",
                   "prod#duplicada"});
    EXPECT_EQ(fnListaAliases(), QStringList({"PROD", "TESTE ", "prod"}));
}

TEST_F(AliasListTest, NoFileGivesNoAlias)
{
    EXPECT_TRUE(fnListaAliases().isEmpty());
}
