/*
 * Applies the business rules of menu options before each read or write reaches cdaOpcaoMenu:
 * required codes, the explanation a child option needs, the stored timestamp a delete carries, and
 * a walk up the parent chain that keeps the tree free of loops. Manter ties these together: it
 * runs the loop check, then reads the option to choose between Incluir and Alterar, which repeat
 * their own checks. ConsultarNivel drops the last character of the open-menu list before the data
 * layer sees it.
 */
#include "access/cneOpcaoMenu.h"

#include "access/ChamadaNegocio.h"
#include "access/FormatoComando.h"
#include "shell/regional/Regional.h"

#include <QSet>

using namespace acesso;
using acesso::formato::vazio;

namespace {

const QString kCodigoObrigatorio = QStringLiteral("Informe o código da opção de menu.");
const QString kSemResultado = QStringLiteral("A consulta da opção de menu não devolveu resultado.");

// These are the origins reported with the refusals of Excluir, Manter and Relacao_Entre_Menus.
const QString kExcluir = QStringLiteral("neHBNSuporte.cneOpcaoMenu.Excluir");
const QString kManter = QStringLiteral("neHBNSuporte.cneOpcaoMenu.Manter");
const QString kRelacao = QStringLiteral("cneOpcaoMenu.Relacao_Entre_Menus");

} // namespace

cneOpcaoMenu::cneOpcaoMenu() = default;
cneOpcaoMenu::~cneOpcaoMenu() = default;

ado::RecordsetPtr cneOpcaoMenu::Incluir(const AtributosOpcaoMenu& opcao, QString sUsuario)
{
    return comDados(m_dados, [&](cdaOpcaoMenu& d) {
        const QString origem = QStringLiteral("cneOpcaoMenu.Incluir");
        if (vazio(opcao.sCodigo_Opcao_Menu))
            recusar(51000, origem, kCodigoObrigatorio);
        // A root option, whose parent is blank, may leave the explanation blank; a child may not,
        // and is refused with 51002.
        if (!vazio(opcao.sOpcao_Menu_Pai) && vazio(opcao.sExplicacao_Menu))
            recusar(51002, origem,
                    QStringLiteral("Informe a explicação do menu: ela é obrigatória numa opção que tem opção superior."));
        return d.Incluir(opcao, sUsuario);
    });
}

ado::RecordsetPtr cneOpcaoMenu::Alterar(const AtributosOpcaoMenu& opcao, QString sDataHoraAltr, QString sUsuario)
{
    return comDados(m_dados, [&](cdaOpcaoMenu& d) {
        if (vazio(opcao.sCodigo_Opcao_Menu))
            recusar(51000, QStringLiteral("cneOpcaoMenu.Alterar"), kCodigoObrigatorio);
        return d.Alterar(opcao, sDataHoraAltr, sUsuario);
    });
}

ado::RecordsetPtr cneOpcaoMenu::Consultar(QString sCodigo_Opcao_Menu)
{
    return comDados(m_dados, [&](cdaOpcaoMenu& d) { return d.Consultar(sCodigo_Opcao_Menu); });
}

ado::RecordsetPtr cneOpcaoMenu::Excluir(QString sCodigo_Opcao_Menu, QString)
{
    return comDados(m_dados, [&](cdaOpcaoMenu& d) {
        if (vazio(sCodigo_Opcao_Menu))
            recusar(51000, kExcluir, kCodigoObrigatorio);
        // The row is read first so the delete can refuse 51007 when the read gave no result set
        // and 51006 when the option is missing, and then carry the row's own data_hora_altr.
        const ado::RecordsetPtr rs = d.Consultar(sCodigo_Opcao_Menu);
        if (semResultado(rs))
            recusar(51007, kExcluir, kSemResultado);
        if (rs->eof())
            recusar(51006, kExcluir, QStringLiteral("A opção de menu não existe."));
        const QString dataHora = textoDataHora(rs->field(QStringLiteral("data_hora_altr")), kExcluir);
        return d.Excluir(sCodigo_Opcao_Menu, dataHora);
    });
}

bool cneOpcaoMenu::Relacao_Entre_Menus(QString sCodOpcaoMenuSup, QString sCodOpcaoMenuBase)
{
    if (vazio(sCodOpcaoMenuSup))
        recusar(51000, kRelacao, QStringLiteral("Informe o código da opção de menu superior."));
    if (vazio(sCodOpcaoMenuBase))
        recusar(51001, kRelacao, kCodigoObrigatorio);
    // Example: option 3 has parent 1 and option 1 has none. Relacao_Entre_Menus("3","5") reads 3,
    // then 1, finds a null parent and returns false. Had 3's parent been 5, it would return true
    // at the first read.
    const QString base = regional::apara(sCodOpcaoMenuBase);
    if (regional::apara(sCodOpcaoMenuSup) == base)
        return true;

    // Climbs one level per read, each with a data-access object of its own.
    QString atual = sCodOpcaoMenuSup;
    QSet<QString> vistas;
    for (int nivel = 0;; ++nivel) {
        // This guards against loops already stored that do not pass through base. For 3→4→3 with
        // base 5, the walk reads 3 and 4, comes back to 3, finds it in vistas and refuses 51013.
        // kNiveisMaximos also bounds a very deep chain.
        if (nivel >= kNiveisMaximos || vistas.contains(regional::apara(atual)))
            recusar(51013, kRelacao,
                    QStringLiteral("As opções de menu superiores cadastradas formam um ciclo (na opção %1).")
                        .arg(regional::apara(atual)));
        vistas.insert(regional::apara(atual));
        cdaOpcaoMenu dados;
        const ado::RecordsetPtr rs = dados.Consultar(atual);
        if (semResultado(rs))
            recusar(51012, kRelacao, QStringLiteral("A consulta da opção de menu superior não devolveu resultado."));
        if (rs->eof())
            recusar(51011, kRelacao, QStringLiteral("A opção de menu superior %1 não existe.").arg(regional::apara(atual)));
        const QVariant pai = rs->field(QStringLiteral("Opcao_Menu_Pai"));
        if (pai.isNull())
            return false;
        if (regional::apara(pai.toString()) == base)
            return true;
        atual = pai.toString();
    }
}

ado::RecordsetPtr cneOpcaoMenu::Manter(AtributosOpcaoMenu opcao, QString, QString sUsuario)
{
    if (vazio(opcao.sCodigo_Opcao_Menu))
        recusar(51000, kManter, kCodigoObrigatorio);
    if (!vazio(opcao.sOpcao_Menu_Pai)) {
        // True means the new parent is the option itself or sits below it, so saving would close a
        // loop.
        if (Relacao_Entre_Menus(regional::apara(opcao.sOpcao_Menu_Pai), regional::apara(opcao.sCodigo_Opcao_Menu)))
            recusar(51009, kManter,
                    QStringLiteral("A opção superior não pode ser a própria opção nem uma opção subordinada a ela."));
    } else {
        // A parent that vazio treats as blank is emptied, so it is stored as no parent.
        opcao.sOpcao_Menu_Pai.clear();
    }
    // The read goes through the member Consultar. A missing row selects Incluir; a found one
    // selects Alterar with the row's data_hora_altr, so the caller's timestamp (second parameter)
    // is never used.
    const ado::RecordsetPtr rs = Consultar(opcao.sCodigo_Opcao_Menu);
    if (semResultado(rs))
        recusar(51010, kManter, kSemResultado);
    if (rs->eof())
        return Incluir(opcao, sUsuario);
    return Alterar(opcao, textoDataHora(rs->field(QStringLiteral("data_hora_altr")), kManter), sUsuario);
}

ado::RecordsetPtr cneOpcaoMenu::ConsultarNivel(QString sPerfil, QString sCodigo_Opcao_Menu, QString sMenusAbertos)
{
    return comDados(m_dados, [&](cdaOpcaoMenu& d) {
        // The open-menu list ends with a "," that is not sent.
        if (sMenusAbertos.isEmpty())
            throw RunTimeError(5, QStringLiteral("cneOpcaoMenu.ConsultarNivel"),
                               QStringLiteral("Chamada de procedimento ou argumento inválido"));
        // Example: "000000003,000000007," becomes "000000003,000000007". The last character is
        // dropped whatever it is, and an empty list is refused with RunTimeError 5 before the data
        // layer is called.
        return d.ConsultarNivel(sPerfil, sCodigo_Opcao_Menu, sMenusAbertos.left(sMenusAbertos.size() - 1));
    });
}
