/*
 * Implements the menu-tree and page-fragment members of cneOpcaoMenu by handing them to
 * acesso::menu and acesso::web, with callbacks back onto this object's own queries. InitMenu2
 * picks a profile's starting open-menu entry from its grants.
 */
#include "access/ChamadaAcesso.h"
#include "access/FragmentosWeb.h"
#include "access/cneOpcaoMenu.h"

acesso::menu::TabelaOpcoes cneOpcaoMenu::MontaMenu(QString sPerfil, QString sCodigo_Opcao_Menu, int Nivel,
                                                   QString sMenusAbertos)
{
    // Each code the tree builder asks about is read through ConsultarNivel with the same profile
    // and open list, so an empty open list is refused there.
    return acesso::menu::MontaMenu(
        [&](const QString& codigo) { return ConsultarNivel(sPerfil, codigo, sMenusAbertos); }, sCodigo_Opcao_Menu,
        Nivel);
}

QString cneOpcaoMenu::InitMenu()
{
    return acesso::menu::InitMenu();
}

QString cneOpcaoMenu::AddMenu(QString sCodigo_Opcao_Menu, QString sMenusAbertos)
{
    return acesso::menu::AddMenu(sCodigo_Opcao_Menu, sMenusAbertos);
}

QString cneOpcaoMenu::DeleteMenu(QString sCodigo_Opcao_Menu, QString sMenusAbertos)
{
    return acesso::menu::DeleteMenu(sCodigo_Opcao_Menu, sMenusAbertos);
}

QString cneOpcaoMenu::SwitchMenu(QString sCodigo_Opcao_Menu, QString sMenusAbertos)
{
    return acesso::menu::SwitchMenu(sCodigo_Opcao_Menu, sMenusAbertos);
}

QString cneOpcaoMenu::fnMontarPerfilSuperior(QString sMenuSup)
{
    // The callback passes a blank code, which lists every option.
    return acesso::web::fnMontarPerfilSuperior([this] { return Consultar(QString()); }, sMenuSup);
}

QString cneOpcaoMenu::fnMontarConsulta(QString sLargura, bool bPixel)
{
    return acesso::web::fnMontarConsulta([this] { return Consultar(QString()); }, sLargura, bPixel);
}

QString cneOpcaoMenu::InitMenu2(QString sPerfil)
{
    // Each call builds fresh data objects, replacing any earlier ones.
    m_dadosPerfil = std::make_unique<cdaOpcaoMenuPerfil>();
    const ado::RecordsetPtr concessoes = m_dadosPerfil->Consultar(QString(), sPerfil, QString());

    // The lowest granted code above 0; a first grant of option 1 gives way to any other.
    qlonglong escolhido = 1;
    QString semOpcao = acesso::menu::InitMenu();
    if (!acesso::semResultado(concessoes) && concessoes->recordCount() > 0) {
        concessoes->moveFirst();
        // Example: grants 1, 7, 4 in that order give 1, then 7 (replacing 1), then 4 (below 7).
        // Grants 4, 1 give 1.
        escolhido = concessoes->field(QStringLiteral("CODIGO_OPCAO_MENU")).toLongLong();
        for (concessoes->moveNext(); !concessoes->eof(); concessoes->moveNext()) {
            const qlonglong codigo = concessoes->field(QStringLiteral("CODIGO_OPCAO_MENU")).toLongLong();
            if ((codigo > 0 && codigo < escolhido) || escolhido == 1)
                escolhido = codigo;
        }
        // Once grants are found, a chosen option that cannot be read yields empty text instead of
        // InitMenu's text.
        semOpcao.clear();
    }

    m_dados = std::make_unique<cdaOpcaoMenu>();
    const ado::RecordsetPtr opcao = m_dados->Consultar(QString::number(escolhido));
    if (acesso::semResultado(opcao) || opcao->recordCount() == 0)
        return semOpcao;
    opcao->moveFirst();
    const QVariant pai = opcao->field(QStringLiteral("OPCAO_MENU_PAI"));
    // The parent is left-padded to nine digits and followed by a comma: parent 12 gives
    // "000000012,", and a null parent gives "000000000,".
    return (QStringLiteral("000000000") + (pai.isNull() ? QString() : pai.toString())).right(9) + QLatin1Char(',');
}
