/*
 * Shows the modal dialog where the user picks reconciliation types, a status, a justification, a
 * description and batch data, then applies them in the mode named by gsModoConcil. Form_Load reads
 * the justifications, and the constructor keeps whether it succeeded; the first show then loads
 * the types and capture types, or closes the dialog when there is no justification. Leaving the
 * type list reloads the statuses all ticked types allow and settles the divergence and batch
 * controls. Confirmar validates, then writes one item (U), runs the open list in one transaction
 * (C) or stores the choices in the gsMassa globals (S).
 */
#include "manual/frmConcilManual.h"

#include "manual/EscritaConcil.h"
#include "manual/ExecucaoConcil.h"
#include "manual/ProgressoGravacao.h"
#include "manual/ResumoConcil.h"
#include "manual/TiposConcil.h"
#include "platform/clock/Clock.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/funcs/Configuracao.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/widgets/CaixaMultilinha.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/ListaMarcacao.h"
#include "shell/widgets/Validacao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kTitulo = QStringLiteral("Conciliação Manual ou Eliminação de Transações");

QString conexao()
{
    return fnStrConexao(gsSistema, false);
}

bool loteAlteravel()
{
    // Batch data may be changed only when this configuration entry reads exactly "S"; any other
    // value, empty included, turns it off.
    return fnLerConfig(13) == QLatin1String("S");
}

// The transaction list under a mode "C" run: its grid and status bar give way to the
// progress bar while the run lasts, and come back when it ends, whether it ended well or not.
class ProgressoLista {
public:
    // With a null list every pointer stays empty, and valor and restaura then do nothing. With one
    // row, the range 0..1 lets the single setValue(1) fill the bar; with more rows the range
    // starts at 1 because the counter's first value is 1.
    ProgressoLista(QWidget* lista, int iLinhas)
    {
        if (!lista)
            return;
        m_stBar = lista->findChild<QWidget*>(QStringLiteral("stBar"));
        m_dgCons = lista->findChild<QWidget*>(QStringLiteral("dgCons"));
        m_pgb = lista->findChild<QProgressBar*>(QStringLiteral("pgbProgresso"));
        for (QWidget* w : {m_stBar.data(), m_dgCons.data()})
            if (w)
                w->setVisible(false);
        if (m_pgb) {
            m_pgb->setVisible(true);
            if (iLinhas == 1)
                m_pgb->setRange(0, 1);
            else
                m_pgb->setRange(1, iLinhas);
        }
    }
    // Restoring in the destructor brings the grid back even when the run throws; a second restaura
    // only sets the same visibility again.
    ~ProgressoLista() { restaura(); }
    ProgressoLista(const ProgressoLista&) = delete;
    ProgressoLista& operator=(const ProgressoLista&) = delete;

    void valor(int iValor)
    {
        if (m_pgb)
            m_pgb->setValue(iValor);
    }
    void restaura()
    {
        for (QWidget* w : {m_stBar.data(), m_dgCons.data()})
            if (w)
                w->setVisible(true);
        if (m_pgb)
            m_pgb->setVisible(false);
    }

private:
    // QPointer members become null if the list is destroyed while the run lasts, so later calls
    // skip the deleted widgets.
    QPointer<QWidget> m_stBar;
    QPointer<QWidget> m_dgCons;
    QPointer<QProgressBar> m_pgb;
};

// Takes a field value as a datetime, as a date at the start of its day, or as text parsed by
// regional::paraData; text that does not parse gives an invalid QDateTime.
QDateTime dataHora(const QVariant& valor)
{
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime();
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate().startOfDay();
    return regional::paraData(valor.toString()).value_or(QDateTime());
}

} // namespace

// Builds every widget and connection before Form_Load runs, so Form_Load can use them all; the
// result of the protected load is kept in m_carregado, and showEvent checks it.
frmConcilManual::frmConcilManual(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmConcilManual"));
    setWindowTitle(kTitulo);
    setModal(true);

    auto* frame = new QGroupBox(QStringLiteral("Descrição"), this);
    frame->setObjectName(QStringLiteral("Frame2"));
    auto* grade = new QGridLayout(frame);

    lstConciliacao = new ListaMarcacao(QStringLiteral("Tipo de Conciliação"), QStringLiteral("Código Interno"), frame);
    lstConciliacao->setObjectName(QStringLiteral("lstConciliacao"));
    lstConciliacao->setColumnWidth(0, 315);
    lstConciliacao->setFixedHeight(110);
    dcConc = new ComboDados(frame);
    dcConc->setObjectName(QStringLiteral("dcConc"));
    dcJust = new ComboDados(frame);
    dcJust->setObjectName(QStringLiteral("dcJust"));
    txtDesc = new CaixaMultilinha(frame);
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
    txtDesc->setMaxLength(100);
    txtDesc->setFixedHeight(60);
    cboCampoDV = new QComboBox(frame);
    cboCampoDV->setObjectName(QStringLiteral("cboCampoDV"));
    cboCampoDV->addItems({QStringLiteral("Divergência no Valor"), QStringLiteral("Divergência na Taxa"),
                          QStringLiteral("Divergência no Vencimento")});
    // Index -1 leaves no divergence chosen, which fnCodigoDivergencia turns into an empty code.
    cboCampoDV->setCurrentIndex(-1);
    dtpInicial = new QDateEdit(frame);
    dtpInicial->setObjectName(QStringLiteral("dtpInicial"));
    dtpInicial->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpInicial->setCalendarPopup(true);
    chkAlteraDadosLote = new QCheckBox(QStringLiteral("Alterar Dados de Lote na Transação"), frame);
    chkAlteraDadosLote->setObjectName(QStringLiteral("chkAlteraDadosLote"));
    dtpDataLote = new QDateTimeEdit(frame);
    dtpDataLote->setObjectName(QStringLiteral("dtpDataLote"));
    dtpDataLote->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpDataLote->setCalendarPopup(true);
    dcCaptura = new ComboDados(frame);
    dcCaptura->setObjectName(QStringLiteral("dcCaptura"));

    int linha = 0;
    grade->addWidget(new QLabel(QStringLiteral("Tipo de Conciliação"), frame), linha++, 0, 1, 4);
    grade->addWidget(lstConciliacao, linha++, 0, 1, 4);
    grade->addWidget(new QLabel(QStringLiteral("Status de Conciliação"), frame), linha++, 0, 1, 4);
    grade->addWidget(dcConc, linha++, 0, 1, 4);
    grade->addWidget(new QLabel(QStringLiteral("Justificativa"), frame), linha++, 0, 1, 4);
    grade->addWidget(dcJust, linha++, 0, 1, 4);
    grade->addWidget(new QLabel(QStringLiteral("Descreva os motivos das Mudanças de Conciliação"), frame), linha++, 0, 1, 4);
    grade->addWidget(txtDesc, linha++, 0, 1, 4);
    auto* rotuloDivergencia = new QLabel(QStringLiteral("Campo para Divergência"), frame);
    grade->addWidget(rotuloDivergencia, linha++, 0, 1, 4);
    grade->addWidget(cboCampoDV, linha, 0, 1, 3);
    grade->addWidget(dtpInicial, linha++, 3);
    // The date has no label of its own: it is heard by the label over its row.
    dtpInicial->setAccessibleName(rotuloDivergencia->text());
    grade->addWidget(chkAlteraDadosLote, linha++, 0, 1, 4);
    grade->addWidget(new QLabel(QStringLiteral("Data do Lote:"), frame), linha, 0);
    grade->addWidget(dtpDataLote, linha, 1);
    grade->addWidget(new QLabel(QStringLiteral("Tipo de Captura:"), frame), linha, 2);
    grade->addWidget(dcCaptura, linha++, 3);

    auto* botoes = new QWidget(this);
    botoes->setObjectName(QStringLiteral("Frame1"));
    auto* linhaBotoes = new QHBoxLayout(botoes);
    linhaBotoes->addStretch(1);
    cmdConfirma = new QPushButton(QStringLiteral("&Confirmar"), botoes);
    cmdConfirma->setObjectName(QStringLiteral("cmdConfirma"));
    cmdCancelar = new QPushButton(QStringLiteral("C&ancelar"), botoes);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    for (QPushButton* b : {cmdConfirma, cmdCancelar}) {
        b->setAutoDefault(false);
        linhaBotoes->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(botoes);
    // The dialog takes the size its layout needs and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The type list and the status combo react when focus leaves them, not on each click; only the
    // type list's handler runs inside protegido.
    sbAoSair(lstConciliacao, [this] { protegido(FraseErro::Operacao, [&] { lstConciliacao_Validate(); }); });
    sbAoSair(dcConc, [this] { dcConc_Validate(); });
    connect(chkAlteraDadosLote, &QCheckBox::stateChanged, this, [this] { chkAlteraDadosLote_Click(); });
    connect(cmdConfirma, &QPushButton::clicked, this, [this] { cmdConfirma_Click(); });
    // Cancelar goes to the overridden reject, which also resets bParcela and lngNumParcela.
    connect(cmdCancelar, &QPushButton::clicked, this, &frmConcilManual::reject);

    m_carregado = protegido(FraseErro::Operacao, [&] { Form_Load(); });
}

void frmConcilManual::Form_Load()
{
    // The read mark taken at load time travels into every write through escolhaDe.
    m_marca = manual::fnMarcaLeitura();
    // Justifications are read once, here; Form_Activate and fnJustificativaValida both rely on
    // this recordset.
    rsJust = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_JUST NULL"), conexao());
    dcJust->setRowSource(rsJust, QStringLiteral("just_desc"), QStringLiteral("just_codigo"));
    dtpInicial->setDate(appclock::now().date());
    // The batch controls start disabled. The box starts ticked only when batch data is changeable
    // and gbMassaLote is set, and it is enabled later by lstConciliacao_Validate.
    dtpDataLote->setEnabled(false);
    dcCaptura->setEnabled(false);
    chkAlteraDadosLote->setEnabled(false);
    chkAlteraDadosLote->setChecked(loteAlteravel() && gbMassaLote);
    // Only modoSelecao sets this to "S"; any other way of closing leaves "N".
    gsMassaConfirmado = QStringLiteral("N");
}

void frmConcilManual::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Form_Activate runs once, on the first show, and not at all when Form_Load failed.
    if (m_ativado || !m_carregado)
        return;
    m_ativado = true;
    protegido(FraseErro::Operacao, [&] { Form_Activate(); });
}

void frmConcilManual::Form_Activate()
{
    // A missing, closed or empty justification recordset ends the dialog before anything else
    // loads.
    if (!rsJust || !rsJust->isOpen() || rsJust->recordCount() == 0) {
        ui::msgBox(QStringLiteral("Não há justificativas cadastradas!"), ui::Buttons::Ok, ui::Icon::Information);
        // The dialog is still being shown: it closes as soon as the show is done.
        QTimer::singleShot(0, this, [this] { QDialog::reject(); });
        return;
    }
    sbCarregaTiposConciliacao();
    dcCaptura->setRowSource(goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_TC"), conexao()),
                            QStringLiteral("tc_descricao"), QStringLiteral("tc_codigo"));
    // A gsLoteData that does not parse falls back to the current time of appclock.
    const std::optional<QDateTime> dataLote = regional::paraData(gsLoteData);
    dtpDataLote->setDateTime(dataLote ? *dataLote : appclock::now());
    dcCaptura->setBoundText(gsLoteTipoCaptura);
    // The divergence combo stays disabled until a DV status and a ticked MV enable it.
    cboCampoDV->setEnabled(false);
}

void frmConcilManual::sbCarregaTiposConciliacao()
{
    // Clearing first lets the list be rebuilt; bParcela chooses between the five types and the
    // MF/MB pair, all unticked.
    lstConciliacao->clear();
    for (const manual::TipoConcil& tipo : manual::fnTiposConciliacao(bParcela))
        lstConciliacao->adiciona(tipo.sTexto, tipo.sCodigo, false);
}

QStringList frmConcilManual::tiposMarcados() const
{
    return lstConciliacao->codigosMarcados();
}

bool frmConcilManual::mvMarcado() const
{
    return tiposMarcados().contains(QStringLiteral("MV"));
}

bool frmConcilManual::fnCarregaStatusConciliacao()
{
    // The current status is read before the reload and bound again afterwards, so a status the new
    // set of types still allows stays chosen.
    const QString sValor = dcConc->boundText();
    const QStringList tipos = tiposMarcados();
    if (tipos.isEmpty()) {
        dcConc->setRowSource(nullptr, {}, {});
        return false;
    }
    try {
        // Example: ticking MV and MB runs "CNC_CONS_SC_IN IN('  ','CM','DV','EM')".
        rsStatus = goConexao->ExecutarSpSQL(
            QStringLiteral("CNC_CONS_SC_IN IN(") + manual::fnStatusComuns(tipos) + QLatin1Char(')'), conexao());
        dcConc->setRowSource(rsStatus, QStringLiteral("SC_Descricao"), QStringLiteral("SC_Codigo"));
        dcConc->setBoundText(sValor);
        return true;
    } catch (const RunTimeError&) {
        QApplication::beep();
        ui::msgBox(QStringLiteral("Erro na Carga de Status de Conciliação."), ui::Buttons::Ok, ui::Icon::Critical,
                   QStringLiteral("Atenção!"));
        return false;
    }
}

void frmConcilManual::lstConciliacao_Validate()
{
    fnCarregaStatusConciliacao();
    const bool algum = !tiposMarcados().isEmpty();
    // The divergence combo is settled again only when the kept status is DV: a ticked MV enables
    // it, otherwise it is cleared and disabled.
    if (algum && dcConc->boundText() == QLatin1String("DV")) {
        if (mvMarcado()) {
            cboCampoDV->setEnabled(true);
        } else {
            cboCampoDV->setCurrentIndex(-1);
            cboCampoDV->setEnabled(false);
        }
    }
    // With gbMassaLote the box is forced on and locked; otherwise it is cleared and enabled only
    // when MV is ticked. setChecked fires stateChanged only on a real change, and
    // chkAlteraDadosLote_Click then updates the date and capture controls.
    if (!loteAlteravel())
        return;
    if (gbMassaLote) {
        chkAlteraDadosLote->setChecked(true);
        chkAlteraDadosLote->setEnabled(false);
    } else {
        chkAlteraDadosLote->setChecked(false);
        chkAlteraDadosLote->setEnabled(mvMarcado());
    }
}

void frmConcilManual::dcConc_Validate()
{
    // A status other than DV, or a parcel, always clears and disables the divergence combo; with
    // DV and some type ticked, MV alone decides. With DV and no type ticked, nothing changes.
    if (dcConc->boundText() != QLatin1String("DV") || bParcela) {
        cboCampoDV->setCurrentIndex(-1);
        cboCampoDV->setEnabled(false);
    } else if (!tiposMarcados().isEmpty()) {
        cboCampoDV->setEnabled(mvMarcado());
    }
}

void frmConcilManual::chkAlteraDadosLote_Click()
{
    // Under gbMassaLote nothing here runs, so the date and capture controls keep the disabled
    // state Form_Load gave them.
    if (gbMassaLote)
        return;
    if (!tiposMarcados().isEmpty()) {
        chkAlteraDadosLote->setEnabled(mvMarcado());
        const bool marcado = chkAlteraDadosLote->isChecked();
        dtpDataLote->setEnabled(marcado);
        dcCaptura->setEnabled(marcado);
    } else {
        // Unticking fires stateChanged again, which lands in this same branch and changes nothing
        // more.
        chkAlteraDadosLote->setChecked(false);
        dtpDataLote->setEnabled(false);
        dcCaptura->setEnabled(false);
    }
}

bool frmConcilManual::fnTiposSelecionados(QString& sTipos, int& iQtde) const
{
    const QStringList tipos = tiposMarcados();
    // iQtde is set even when false is returned; sTipos is then left untouched.
    iQtde = int(tipos.size());
    if (tipos.join(QLatin1Char(',')).trimmed().isEmpty())
        return false;
    sTipos = tipos.join(QLatin1Char(','));
    return true;
}

bool frmConcilManual::fnStatusValido() const
{
    if (!rsStatus || !rsStatus->isOpen())
        return false;
    const QString sValor = dcConc->boundText();
    // Valid only when the combo has a current row and its bound code is among the SC_Codigo values
    // of the last loaded statuses.
    for (int i = 0; i < rsStatus->recordCount(); ++i)
        if (regional::textoValor(rsStatus->value(i, rsStatus->fieldIndex(QStringLiteral("SC_Codigo")))) == sValor
            && dcConc->currentIndex() >= 0)
            return true;
    return false;
}

bool frmConcilManual::fnJustificativaValida() const
{
    // Valid only with a current row whose bound code is among the just_codigo values read in
    // Form_Load.
    if (!rsJust || !rsJust->isOpen() || dcJust->currentIndex() < 0)
        return false;
    const QString sValor = dcJust->boundText();
    for (int i = 0; i < rsJust->recordCount(); ++i)
        if (regional::textoValor(rsJust->value(i, rsJust->fieldIndex(QStringLiteral("just_codigo")))) == sValor)
            return true;
    return false;
}

void frmConcilManual::cmdConfirma_Click()
{
    const auto aviso = [](const QString& texto) { ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Information); };
    // The checks run in this order: description, justification, type, status. Each stops at its
    // own message and leaves the dialog open.
    protegido(FraseErro::Operacao, [&] {
        if (txtDesc->text().isEmpty()) {
            aviso(QStringLiteral("Você deve digitar a Descrição!"));
            return;
        }
        if (!fnJustificativaValida()) {
            aviso(QStringLiteral("Você deve escolher uma justificativa!"));
            return;
        }
        QString sTipos;
        int iQtde = 0;
        if (!fnTiposSelecionados(sTipos, iQtde)) {
            aviso(QStringLiteral("Você deve escolher um Tipo de Conciliação!"));
            return;
        }
        if (!fnStatusValido()) {
            aviso(QStringLiteral("Você deve escolher um Status para Conciliação!"));
            return;
        }
        const QStringList tipos = sTipos.split(QLatin1Char(','));
        const QString sCampoDV = manual::fnCodigoDivergencia(cboCampoDV->currentIndex());
        bParcela = false;
        if (gsModoConcil == QLatin1String("U")) {
            modoUnico(tipos, sCampoDV);
        } else if (gsModoConcil == QLatin1String("C")) {
            modoLista(tipos, sCampoDV);
        } else if (gsModoConcil == QLatin1String("S")) {
            modoSelecao(sTipos, sCampoDV);
        } else {
            // An unknown mode only warns and marks nothing confirmed.
            ui::msgBox(QStringLiteral("O modo de conciliação manual não é válido."), ui::Buttons::Ok,
                       ui::Icon::Exclamation, QStringLiteral("Atenção"));
            gsMassaConfirmado = QStringLiteral("N");
        }
        // The dialog is accepted after every mode, including the unknown one and a run that wrote
        // nothing.
        accept();
    });
}

namespace {

// Collects the dialog's choices for one type; the date goes out as yyyyMMdd. The divergence code
// is the one the caller passes: modoUnico blanks it for every type but MV, while modoLista passes
// it for every type.
manual::EscolhaConcil escolhaDe(const frmConcilManual& d, const QString& sTipo, const QString& sCampoDV)
{
    manual::EscolhaConcil escolha;
    escolha.sTipo = sTipo;
    escolha.sStatus = d.dcConc->boundText();
    escolha.sJustificativa = d.dcJust->boundText();
    escolha.sDescricao = d.txtDesc->text();
    escolha.sUsuario = gsUsuario;
    escolha.sData = d.dtpInicial->date().toString(QStringLiteral("yyyyMMdd"));
    escolha.sCampoDV = sCampoDV;
    escolha.bAlteraLote = d.chkAlteraDadosLote->isChecked();
    escolha.dtLote = d.dtpDataLote->dateTime();
    escolha.sTipoCaptura = d.dcCaptura->boundText();
    escolha.marca = d.marca();
    return escolha;
}

} // namespace

void frmConcilManual::modoUnico(const QStringList& tipos, const QString& sCampoDV)
{
    // The single item comes from the globals of the selected row: NSU, administrator, date, parcel
    // count, plan type and parcel number.
    manual::ItemConcil item;
    item.chave = {gsNSUAdm, gsCodAdm, gdDataSelecao};
    item.sNumParcelas = gsNumParcelas;
    item.sTipoPlano = gsTipoPlano;
    item.lNumParcela = lngNumParcela;

    // ids[i] stays 0 for a type that wrote nothing, and desfechos start as Erro, so an entry left
    // unset counts as a failure.
    std::vector<double> ids(std::size_t(tipos.size()), 0);
    std::vector<QString> mensagens(std::size_t(tipos.size()));
    std::vector<manual::Desfecho> desfechos(std::size_t(tipos.size()), manual::Desfecho::Erro);
    for (qsizetype i = 0; i < tipos.size(); ++i) {
        const QString divergencia = tipos[i] == QLatin1String("MV") ? sCampoDV : QString();
        desfechos[std::size_t(i)] = manual::fnConciliaManual(item, escolhaDe(*this, tipos[i], divergencia),
                                                             ids[std::size_t(i)], mensagens[std::size_t(i)]);
    }
    // Status updates start only after every type has been written for this item.
    for (qsizetype i = 0; i < tipos.size(); ++i) {
        const double id = ids[std::size_t(i)];
        if (id != 0) {
            // A nonzero lngNumParcela selects the parcel status update for every type of this
            // item.
            goConexao->ExecutarSQL(lngNumParcela != 0 ? manual::comando::atualizaStatusParcela(id)
                                                      : manual::comando::atualizaStatus(id),
                                   conexao());
        } else if (desfechos[std::size_t(i)] != manual::Desfecho::Erro) {
            // A failure was shown by the writer already; a refusal is shown here.
            ui::msgBox(mensagens[std::size_t(i)], ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Atenção!"));
        }
    }
    // The parcel number is reset to 0 after the writes; *pbReload is set only when the pointer is
    // not null.
    lngNumParcela = 0;
    if (pbReload)
        *pbReload = true;
}

// The whole list is one run, in one transaction under the progress window: another
// workstation sees nothing of it before it ends, and a cancel, a failure of the run or the
// end of the program midway leave nothing of it.
void frmConcilManual::modoLista(const QStringList& tipos, const QString& sCampoDV)
{
    const ado::RecordsetPtr rs = grsConcilSel;
    // A missing or closed list gives zero rows: nothing is written, and fimTransacoes then shows
    // the possible causes.
    const int iLinhas = (rs && rs->isOpen()) ? rs->recordCount() : 0;
    // The grid stays hidden for the whole function and comes back through restaura, or through the
    // destructor if anything throws.
    ProgressoLista progresso(fnListaConcilAberta(), iLinhas);
    std::vector<manual::EscolhaConcil> escolhas;
    for (const QString& tipo : tipos)
        escolhas.push_back(escolhaDe(*this, tipo, sCampoDV));
    manual::ResumoConcil resumo;
    {
        // This block ends the run's objects before the list is restored and the closing message is
        // shown.
        const ProgressoGravacao gravando;
        manual::ExecucaoTransacoes execucao(std::move(escolhas), gravando.segue());
        if (iLinhas > 0) {
            rs->moveFirst();
            int iContador = 0;
            while (!rs->eof()) {
                // The counter starts at 1, matching the start of the bar's range when there is
                // more than one row.
                progresso.valor(++iContador);
                manual::ItemConcil item;
                item.chave = {regional::textoValor(rs->field(QStringLiteral("Conc_NSU_Admin"))),
                              regional::textoValor(rs->field(QStringLiteral("Adm_Codigo_Admin"))),
                              dataHora(rs->field(QStringLiteral("Conc_Data_Transacao")))};
                item.sNumParcelas = regional::textoValor(rs->field(QStringLiteral("CSint_Numero_Parcelas")));
                item.sTipoPlano = regional::textoValor(rs->field(QStringLiteral("CSint_Tipo_Plano")));
                // A missing or null parcel number gives 0, which fnNomeItem leaves out of the
                // item's name.
                item.lNumParcela = qint32(rs->field(QStringLiteral("CParc_Numero_Parcela")).toLongLong());
                execucao.concilia(item);
                rs->moveNext();
            }
        }
        for (qsizetype i = 0; i < tipos.size(); ++i) {
            const double id = execucao.ids()[std::size_t(i)];
            if (id == 0)
                continue;
            // Here the update is chosen per type, MF and MB using the parcel update; modoUnico
            // instead goes by lngNumParcela.
            const bool parcela = tipos[i] == QLatin1String("MF") || tipos[i] == QLatin1String("MB");
            goConexao->ExecutarSQL(parcela ? manual::comando::atualizaStatusParcela(id) : manual::comando::atualizaStatus(id),
                                   conexao());
        }
        // confirma comes after every status update; an exception before it skips confirma and the
        // summary, so no closing message is shown.
        execucao.confirma();
        resumo = execucao.resumo();
    }
    progresso.restaura();

    // No interruption text is passed, so the message reflects only the recorded outcomes.
    manual::aviso::fimTransacoes(resumo);
}

void frmConcilManual::modoSelecao(const QString& sTipos, const QString& sCampoDV)
{
    // Writes nothing itself: the choices go into the gsMassa globals with gsMassaConfirmado set to
    // "S", and the three option fields are reset to 0.
    gsMassaTipos = sTipos;
    gsMassaStatus = dcConc->boundText();
    gsMassaJustificativa = dcJust->boundText();
    gsMassaDescricao = txtDesc->text();
    gsMassaUsuario = gsUsuario;
    gsMassaConfirmado = QStringLiteral("S");
    gsMassaData = dtpInicial->date().toString(QStringLiteral("yyyyMMdd"));
    giMassaOpcao1 = 0;
    glMassaOpcao2 = 0;
    glMassaOpcao3 = 0;
    gsMassaCampoDV = sCampoDV;
    gvMassaAlteraLote = chkAlteraDadosLote->isChecked();
    gvMassaDataLote = dtpDataLote->dateTime();
    gvMassaTipoCaptura = dcCaptura->boundText();
}

void frmConcilManual::reject()
{
    // Cancelar comes through here; the early close in Form_Activate calls QDialog::reject directly
    // and skips these resets.
    bParcela = false;
    lngNumParcela = 0;
    QDialog::reject();
}
