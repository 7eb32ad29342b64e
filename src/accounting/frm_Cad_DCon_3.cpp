/*
 * Builds the read-only detail dialog of one accounting data record and fills it from the database.
 * mostrar creates the dialog on the stack, counts it among open forms and shows it modally only
 * when carrega found the record. carrega reads the record by its five-part key, loads the key
 * lists, sets the disabled combos and pickers, and has the shared frame fill itself from the
 * record and its fee rows before it is made read-only. focusNextPrevChild replaces Qt's tab order
 * so focus cycles through the three grids and Sair, bringing each grid's tab forward.
 */
#include "accounting/frm_Cad_DCon_3.h"

#include "accounting/ComandosContabeis.h"
#include "accounting/GradeContas.h"
#include "accounting/GradeTarifa.h"
#include "accounting/ListasChave.h"
#include "accounting/QuadroDadosContabeis.h"
#include "platform/ui/Ui.h"
#include "registers/stores/Calendario.h"
#include "shell/cadastro/ComandoCadastro.h"
#include "shell/mdi/OpenForms.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/FocoAbas.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace cadastro;

namespace {

ComboDados* combo(QWidget* pai, const char* nome)
{
    auto* c = new ComboDados(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setMinimumContentsLength(24);
    // Disabled from creation: the key is shown, never edited, and only carrega sets it.
    c->setEnabled(false);
    return c;
}

QDateEdit* seletor(QWidget* pai, const char* nome)
{
    QDateEdit* d = cadlojas::fnNovoSeletorData(QString::fromLatin1(nome));
    d->setParent(pai);
    d->setEnabled(false);
    return d;
}

// Wraps the frame or a grid in a page of its own so it can sit on a tab; addTab hands the page to
// the tab widget.
QWidget* aba(QWidget* conteudo)
{
    auto* pagina = new QWidget;
    (new QVBoxLayout(pagina))->addWidget(conteudo);
    return pagina;
}

} // namespace

frm_Cad_DCon_3::frm_Cad_DCon_3(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_Cad_DCon_3"));
    setWindowTitle(QStringLiteral("Detalhe do Registro de Dados Contábeis"));
    auto* layout = new QVBoxLayout(this);
    auto* framLocaliza = new QGroupBox(this);
    framLocaliza->setObjectName(QStringLiteral("framLocaliza"));
    auto* chave = new QFormLayout(framLocaliza);
    dcProdID = combo(framLocaliza, "dcProdID");
    dcAdmID = combo(framLocaliza, "dcAdmID");
    dcLojID = combo(framLocaliza, "dcLojID");
    dtpInicial = seletor(framLocaliza, "dtpInicial");
    dtpFinal = seletor(framLocaliza, "dtpFinal");
    chave->addRow(QStringLiteral("Produto:"), dcProdID);
    chave->addRow(QStringLiteral("Administradora:"), dcAdmID);
    chave->addRow(QStringLiteral("Loja:"), dcLojID);
    chave->addRow(QStringLiteral("Vigência dos Dados Contábeis:"), contabil::fnLinhaVigencia(dtpInicial, dtpFinal));
    layout->addWidget(framLocaliza);

    tabCad = new QTabWidget(this);
    tabCad->setObjectName(QStringLiteral("tabCad"));
    // The credit and debit grids belong to the frame but go on tabs of their own, so the first tab
    // shows the frame without them.
    framCad1 = new QuadroDadosContabeis;
    tabCad->addTab(aba(framCad1), QStringLiteral("Informações Gerais"));
    tabCad->addTab(aba(framCad1->flgContasCredito), QStringLiteral("Contas Crédito"));
    tabCad->addTab(aba(framCad1->flgContasDebito), QStringLiteral("Contas Débito"));
    layout->addWidget(tabCad, 1);
    // The frame asks for a tab when focus moves to the fee grid or to an account grid; the flag
    // picks credit (tab 1) or debit (tab 2).
    connect(framCad1, &QuadroDadosContabeis::focoNaTarifa, this, [this] { tabCad->setCurrentIndex(0); });
    connect(framCad1, &QuadroDadosContabeis::focoNasContas, this, [this](bool credito) { tabCad->setCurrentIndex(credito ? 1 : 2); });

    cmdSair = new QPushButton(QStringLiteral("Sai&r"), this);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    layout->addWidget(cmdSair, 0, Qt::AlignRight);
    connect(cmdSair, &QPushButton::clicked, this, &QDialog::reject);
    move(3, 3); // 50 twips
}

bool frm_Cad_DCon_3::focusNextPrevChild(bool next)
{
    // When FocoAbas moves focus off a widget on a hidden page, that move stands and nothing else
    // runs.
    if (FocoAbas::saiDaPaginaEscondida(tabCad, focusWidget()))
        return true;
    // The grids stand in the order of their tabs.
    const QList<QWidget*> ordem{framCad1->flgTarifa, framCad1->flgContasCredito, framCad1->flgContasDebito, cmdSair};
    const int atual = int(ordem.indexOf(focusWidget()));
    // A widget outside the list starts at the first entry going forward or the last going back.
    // Otherwise adding size-1 steps back by one modulo 4: from the fee grid (0) backwards gives
    // (0+3)%4 = 3, Sair; from Sair forwards gives (3+1)%4 = 0.
    const int proximo = atual < 0 ? (next ? 0 : int(ordem.size()) - 1)
                                  : (atual + (next ? 1 : int(ordem.size()) - 1)) % int(ordem.size());
    // Indexes 0 to 2 match the tab indexes, so the same number brings the grid's tab forward; Sair
    // is outside the tabs.
    if (ordem[proximo] != cmdSair)
        tabCad->setCurrentIndex(proximo);
    ordem[proximo]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void frm_Cad_DCon_3::mostrar(const QString& adm, const QString& loja, const QString& prod, const QDate& inicial,
                             const QDate& final, QWidget* parent)
{
    frm_Cad_DCon_3 detalhe(parent);
    // Called before carrega, so it runs even when the record is missing and no window appears.
    sbContaFormAberto(&detalhe);
    if (detalhe.carrega(adm, loja, prod, inicial, final))
        ui::showModal(&detalhe);
}

bool frm_Cad_DCon_3::carrega(const QString& adm, const QString& loja, const QString& prod, const QDate& inicial,
                             const QDate& final)
{
    const ado::RecordsetPtr rs = naBase(contabil::cmdLocaliza(adm, loja, prod, inicial, final));
    // A null, closed or empty result means no record has this key any more; the message points at
    // a deletion since the search.
    if (!rs || !rs->isOpen() || rs->eof()) {
        ui::msgBox(QStringLiteral("Nenhum registro encontrado!\r\nSe você selecionou o registro na janela de busca, o "
                                  "registro pode ter sido excluído"),
                   ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Conciliação"));
        return false;
    }
    // The lists are loaded before setBoundText so each combo can find the entry of its key.
    contabil::carregaListasChave({dcAdmID, dcLojID, dcProdID});
    dcAdmID->setBoundText(adm);
    dcLojID->setBoundText(loja);
    dcProdID->setBoundText(prod);
    dtpInicial->setDate(inicial);
    dtpFinal->setDate(final);
    // Starts from the first row whatever position opening left; the fee rows come from a second
    // command with the same key.
    rs->moveFirst();
    framCad1->preencher(*rs, naBase(contabil::cmdParcelas(adm, loja, prod, inicial, final)));
    framCad1->somenteLeitura();
    // The first tab comes forward because the fee grid, which takes focus below, is on it.
    tabCad->setCurrentIndex(0);
    // Column 1 current, on the row the filling ended on.
    framCad1->flgTarifa->setCurrentCell(std::max(framCad1->flgTarifa->currentRow(), 0), 1);
    framCad1->flgTarifa->setFocus();
    return true;
}
