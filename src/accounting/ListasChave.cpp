/*
 * Binds the accounting key combos to record sets, each listing one field and binding another.
 * Administrators come from fnAdministradorasDoUsuario; stores and products come from the commands
 * CNC_CONS_LOJA and CNC_CONS_PROD run through cadastro::naBase with null arguments.
 * atualizaListasChave requeries whatever sources are set and rebinds them through vincula so each
 * combo keeps its bound code. fnLinhaVigencia only lays out the two date pickers.
 */
#include "accounting/ListasChave.h"

#include "shell/cadastro/ComandoCadastro.h"
#include "shell/funcs/RestricaoAdm.h"
#include "shell/widgets/ComboDados.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

namespace contabil {

namespace {

const QString kAdmNome = QStringLiteral("Adm_Nome_Administradora");
const QString kAdmCodigo = QStringLiteral("Adm_Codigo_Admin");
const QString kLojNome = QStringLiteral("Loj_Nome_Loja");
const QString kLojNumero = QStringLiteral("Loj_Numero_Loja");
const QString kProdNome = QStringLiteral("Prod_Nome_Produto");
const QString kProdCodigo = QStringLiteral("Prod_Codigo");

// The bound code is saved before setRowSource and restored after it, so rebinding a combo keeps
// the choice it had.
void vincula(ComboDados* combo, const ado::RecordsetPtr& lista, const QString& nome, const QString& codigo)
{
    const QString escolha = combo->boundText();
    combo->setRowSource(lista, nome, codigo);
    combo->setBoundText(escolha);
}

} // namespace

void carregaLojas(ComboDados* combo)
{
    combo->setRowSource(cadastro::naBase(QStringLiteral("CNC_CONS_LOJA NULL, NULL, NULL, NULL")), kLojNome, kLojNumero);
}

void carregaListasChave(const CombosChave& c)
{
    c.adm->setRowSource(fnAdministradorasDoUsuario(), kAdmNome, kAdmCodigo);
    carregaLojas(c.loja);
    c.prod->setRowSource(cadastro::naBase(QStringLiteral("CNC_CONS_PROD NULL, NULL")), kProdNome, kProdCodigo);
}

// Only combos that already have a source are requeried; then every combo is rebound, so the
// refreshed rows show up.
void atualizaListasChave(const CombosChave& c)
{
    for (ComboDados* combo : {c.adm, c.loja, c.prod})
        if (combo->rowSource())
            combo->rowSource()->requery();
    vincula(c.adm, c.adm->rowSource(), kAdmNome, kAdmCodigo);
    vincula(c.loja, c.loja->rowSource(), kLojNome, kLojNumero);
    vincula(c.prod, c.prod->rowSource(), kProdNome, kProdCodigo);
}

// The pickers are reparented into the new line, which itself has no parent until the caller places
// it.
QWidget* fnLinhaVigencia(QDateEdit* inicial, QDateEdit* final)
{
    auto* linha = new QWidget;
    auto* layout = new QHBoxLayout(linha);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Data Inicial:"), linha));
    layout->addWidget(inicial);
    layout->addSpacing(12);
    layout->addWidget(new QLabel(QStringLiteral("Data Final:"), linha));
    layout->addWidget(final);
    layout->addStretch(1);
    return linha;
}

} // namespace contabil
