/*
 * Builds the two settings objects the store registers start from: textosComuns fills the frame
 * texts, and buscaComum fills a search form with a single key column and the common empty-list
 * notice.
 */
#include "registers/stores/CadastroComum.h"

namespace cadlojas {

cadastro::Textos textosComuns(const QString& caption, const QString& objectName)
{
    cadastro::Textos t;
    t.caption = caption;
    t.objectName = objectName;
    t.tituloObrigatorio.clear();
    t.msgIncluido = QStringLiteral("O Registro foi adicionado com sucesso!");
    t.tituloIncluido = QStringLiteral("Aviso!");
    t.tituloAlterado = QStringLiteral("Aviso!");
    t.ativarPosicionaEFocaChave = true;
    return t;
}

cadastro::ConfigBusca buscaComum(const QString& objectName, const QString& caption, const QString& grade,
                                 std::vector<ColunaGrade> colunas, const QString& campoChave,
                                 std::function<ado::RecordsetPtr()> listar)
{
    cadastro::ConfigBusca c;
    c.objectName = objectName;
    c.caption = caption;
    c.grade = grade;
    c.colunas = std::move(colunas);
    // Only one key column, so the search hands back a single value.
    c.camposChave = QStringList{campoChave};
    c.listar = std::move(listar);
    c.avisoVazio = QStringLiteral("Não foram encontrados registros!");
    return c;
}

} // namespace cadlojas
