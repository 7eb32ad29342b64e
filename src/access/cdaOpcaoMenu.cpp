/*
 * Builds the command text of each menu-option operation and runs it through protegido. The insert
 * and the change share the argument list made by atributos. Each write hands gravarEReler a
 * re-read: the inserted code for Incluir, an empty code otherwise. ConsultarNivel is the one call
 * that checks its input text against a pattern before it enters the command.
 */
#include "access/cdaOpcaoMenu.h"

#include "access/FormatoComando.h"
#include "shell/data/cConexaoSQL.h"

#include <QRegularExpression>

using namespace acesso;
using namespace acesso::formato;

namespace {

// The 19 attributes in the order of the insert and change procedures.
QString atributos(const AtributosOpcaoMenu& a, bool alteracao)
{
    const QString sep = QStringLiteral(", ");
    const QString null = QStringLiteral("null");
    // A blank parent travels as NULL and other blank numbers as null. A blank version becomes the
    // literal 1 and a blank start date becomes the quoted current date. In a change the list ends
    // with "," so the operator and the timestamp can follow.
    return nu(a.sCodigo_Opcao_Menu) + sep + nuOu(a.sOpcao_Menu_Pai, QStringLiteral("NULL")) + sep
           + aspas(a.sExplicacao_Menu) + sep + aspas(a.sDescricao_Acesso) + sep + aspas(a.sInd_Habilitado) + sep
           + aspas(a.sInd_Modulo_Q9V) + sep + aspas(a.sSeparador) + sep + nuOu(a.sSequencial_Opcao_Menu, null) + sep
           + nuOu(a.sTecla_Atalho, null) + sep + nuOu(a.sTecla_Modificador, null) + sep + aspas(a.sPrograma) + sep
           + aspas(a.sInd_Abrir_Nova_Janela) + sep + nuOu(a.sLargura_Janela, null) + sep
           + nuOu(a.sAltura_Janela, null) + sep + aspas(a.sTooltip) + sep + aspas(a.sManutencao_Cadastro) + sep
           + aspas(a.sInd_Tipo_Cadastro) + sep
           + (vazio(a.sNumero_Versao) ? QStringLiteral(" 1, ") : nu(a.sNumero_Versao) + sep)
           + aspasHojeSeVazio(a.sData_Inicio_Validade) + (alteracao ? QStringLiteral(",") : QString());
}

} // namespace

cdaOpcaoMenu::cdaOpcaoMenu() = default;
cdaOpcaoMenu::~cdaOpcaoMenu() = default;

ado::RecordsetPtr cdaOpcaoMenu::Incluir(const AtributosOpcaoMenu& opcao, QString)
{
    QString texto;
    return protegido(m_conexao, QStringLiteral("cdaOptMenuInc"), false, texto, [&] {
        texto = " sp_FJX_OPCAO_MENU_inc  " + atributos(opcao, false);
        return gravarEReler(m_conexao, texto, [&] { return Consultar(opcao.sCodigo_Opcao_Menu); });
    });
}

ado::RecordsetPtr cdaOpcaoMenu::Alterar(const AtributosOpcaoMenu& opcao, QString sDataHoraAltr, QString sUsuario)
{
    QString texto;
    return protegido(m_conexao, QStringLiteral("cdaOptMenuAlt"), false, texto, [&] {
        // The change adds the operator and then the timestamp. A blank timestamp is replaced by
        // the current date, as with the start of validity.
        texto = "SP_FJX_OPCAO_MENU_A02  " + atributos(opcao, true) + aspas(sUsuario) + ","
                + aspasHojeSeVazio(sDataHoraAltr);
        return gravarEReler(m_conexao, texto, [&] { return Consultar(QString()); });
    });
}

ado::RecordsetPtr cdaOpcaoMenu::Consultar(QString sCodigo_Opcao_Menu)
{
    QString texto;
    return protegido(m_conexao, QStringLiteral("cdaOptMenuCons"), false, texto, [&] {
        texto = nuOu(sCodigo_Opcao_Menu, QStringLiteral("null"));
        return executar(m_conexao, "HBN_Consultar_OpcaoMenu " + texto);
    });
}

ado::RecordsetPtr cdaOpcaoMenu::Excluir(QString sCodigo_Opcao_Menu, QString sDataHoraAltr)
{
    QString texto;
    return protegido(m_conexao, QStringLiteral("cdaOptMenuExc"), false, texto, [&] {
        texto = "sp_FJX_Opcao_Menu_e02 " + nu(sCodigo_Opcao_Menu) + ", " + aspas(sDataHoraAltr);
        return gravarEReler(m_conexao, texto, [&] { return Consultar(QString()); });
    });
}

ado::RecordsetPtr cdaOpcaoMenu::ConsultarNivel(QString sPerfil, QString sCodigo_Opcao_Menu, QString sPais)
{
    QString texto;
    return protegido(m_conexao, QStringLiteral("cdaOptMenuConsNivel"), false, texto, [&] {
        // The open-menu list travels as one bare token of codes joined by "#": it may hold
        // nothing but digits and those separators.
        static const QRegularExpression lista(QStringLiteral("^[0-9#]*$"));
        // Example: "12,40," becomes "12#40#" and passes. "12;40" fails with error 13, whose
        // message shows the list as it was given.
        QString pais = sPais;
        pais.replace(',', '#');
        if (!lista.match(pais).hasMatch())
            throw RunTimeError(13, QStringLiteral("cdaOpcaoMenu.ConsultarNivel"),
                               QStringLiteral("Lista de menus abertos inválida: '%1'.").arg(sPais));
        // Commas are stripped from the option code before it goes through nu. An empty list
        // travels as -1 rather than as an empty token.
        texto = "HBN_SUPORTE_OPCAO_MENU_CONS_NIVEL " + nu(QString(sCodigo_Opcao_Menu).remove(',')) + ", "
                + nu(sPerfil) + ", " + (sPais.isEmpty() ? QStringLiteral("-1") : pais);
        return executar(m_conexao, texto);
    });
}
