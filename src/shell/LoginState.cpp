/*
 * Defines the run's login globals, empty, false or zero until the login fills them.
 */
#include "shell/LoginState.h"

QString gsSistema;
QString gsUsuario;
QString gsSenha;
bool gbSenhaMaiuscula = false;

std::int16_t giDiasInatividade = 0;
std::int16_t giMaxTentativas = 0;
std::int16_t giValidadeSenha = 0;
std::int16_t giDiasAvisoSenha = 0;

std::int16_t giFormsAbertos = 0;

bool gbValidaExportado = false;
bool gbAlteraConcAutomatica = false;
