#pragma once

#include <QString>

// The attributes of a menu option and of a user as the access-control classes take them:
// all text, codes as decimal digits, a blank value meaning "not given". The business and
// data-access classes hand them over as one value, so the order in which each command
// spells them is decided in one place only, where the command is built.

struct AtributosOpcaoMenu {
    QString sCodigo_Opcao_Menu;     // the key
    QString sOpcao_Menu_Pai;        // parent option; blank for a top-level option
    QString sExplicacao_Menu;       // caption
    QString sDescricao_Acesso;      // name of the access right
    QString sInd_Habilitado;        // "S" / "N"
    QString sSequencial_Opcao_Menu; // order among its siblings
    QString sInd_Modulo_Q9V;
    QString sSeparador;
    QString sTecla_Atalho;
    QString sTecla_Modificador;
    QString sPrograma;
    QString sInd_Abrir_Nova_Janela;
    QString sLargura_Janela;
    QString sAltura_Janela;
    QString sTooltip;
    QString sManutencao_Cadastro;
    QString sInd_Tipo_Cadastro;
    QString sNumero_Versao;
    QString sData_Inicio_Validade;
};

struct AtributosUsuario {
    QString sCodigo_Usuario;
    QString sDigito_Verificador;
    QString sNome; // the login
    QString sTipo_Usuario;
    QString sCodigo_Perfil;
    QString sLocalidade;
    QString sLingua;
    QString sPadrao_Hora;
    QString sPadrao_Data;
    QString sPadrao_Numero;
    QString sSeparador_Decimal;
    QString sSeparador_Grupo;
    QString sPadrao_Intervalo;
    QString sNumero_Loja;
    QString sTipo_Calculo;
    QString sSenha_Cripto;   // the stored form of the password
    QString sSenha_Numerica;
    QString sData_Final_Validade_Senha;
    QString sData_Cadastramento;
    QString sData_Final_Validade;
    QString sNumero_Versao;
    QString sData_Inicio_Validade;
};
