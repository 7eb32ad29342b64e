/*
 * Registers one factory per store and calendar register with the shell's form registry, each under
 * the same text as its class name. The eleven registers open as MDI children, each built by a
 * captureless lambda with default arguments; only the origin-code inquiry opens modal.
 */
#include "registers/stores/RegistroCadastrosLojas.h"

#include "registers/stores/frm_Cad_ArqSaida.h"
#include "registers/stores/frm_Cad_CodOrigem.h"
#include "registers/stores/frm_Cad_Config.h"
#include "registers/stores/frm_Cad_FechamentoCont.h"
#include "registers/stores/frm_Cad_Feriado.h"
#include "registers/stores/frm_Cad_HorVerao.h"
#include "registers/stores/frm_Cad_Just.h"
#include "registers/stores/frm_Cad_Lojas.h"
#include "registers/stores/frm_Cad_OrigemArq.h"
#include "registers/stores/frm_Cad_TL.h"
#include "registers/stores/frm_Cad_TO.h"
#include "shell/mdi/FormRegistry.h"

namespace {

template <class Form>
void registraCadastro(const QString& nome)
{
    // The lambda captures nothing, so nome only keys the entry and each build uses Form's default
    // constructor.
    sbRegistraForm(nome, {FormEntry::Show::MdiChild, [] { return new Form; }});
}

} // namespace

void sbRegistraFormsCadastrosLojas()
{
    registraCadastro<frm_Cad_Lojas_1>(QStringLiteral("frm_Cad_Lojas_1"));
    registraCadastro<frm_Cad_TL_1>(QStringLiteral("frm_Cad_TL_1"));
    registraCadastro<frm_Cad_TO_1>(QStringLiteral("frm_Cad_TO_1"));
    registraCadastro<frm_Cad_ArqSaida_1>(QStringLiteral("frm_Cad_ArqSaida_1"));
    registraCadastro<frm_Cad_OrigemArq_1>(QStringLiteral("frm_Cad_OrigemArq_1"));
    registraCadastro<frm_Cad_CodOrigem_1>(QStringLiteral("frm_Cad_CodOrigem_1"));
    registraCadastro<frm_Cad_Just_1>(QStringLiteral("frm_Cad_Just_1"));
    registraCadastro<frm_Cad_Config_1>(QStringLiteral("frm_Cad_Config_1"));
    registraCadastro<frm_Cad_FechamentoCont_1>(QStringLiteral("frm_Cad_FechamentoCont_1"));
    registraCadastro<frm_Cad_Feriado_1>(QStringLiteral("frm_Cad_Feriado_1"));
    registraCadastro<frm_Cad_HorVerao_1>(QStringLiteral("frm_Cad_HorVerao_1"));
    // "Consulta Códigos de Origem": the origin-code search form as a read-only inquiry.
    sbRegistraForm(QStringLiteral("frm_Cad_CodOrigem_2"), {FormEntry::Show::Modal, [] {
                                                               // The static flag is set before the form is built,
                                                               // and nothing here clears it.
                                                               frm_Cad_CodOrigem_2::bConsultaExternaCodOrigem = true;
                                                               // The selection callback does nothing: the inquiry
                                                               // hands no key back to any caller.
                                                               auto* consulta = new frm_Cad_CodOrigem_2([](const QStringList&) {});
                                                               consulta->preparar();
                                                               // The cast makes the lambda's deduced return type
                                                               // QWidget* instead of the form class.
                                                               return static_cast<QWidget*>(consulta);
                                                           }});
}
