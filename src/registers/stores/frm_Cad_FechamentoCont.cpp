/*
 * Builds the accounting-closing register: a "mm/yyyy" month as the key and two status lists, plus
 * a search form that lists one year's closings. ler and lerEscolhida both go through lerMes, which
 * remembers the month asked for. preencher shows the statuses handed back by the search when the
 * month was chosen there, and the statuses read when it was typed. verificaMes checks the month
 * when the focus leaves the field, and validar checks it again, more strictly, before a save.
 * incluir and alterar both write through gravar, each with a new sequential.
 */
#include "registers/stores/frm_Cad_FechamentoCont.h"

#include "registers/stores/ApoioCampos.h"

#include "platform/clock/Clock.h"
#include "registers/stores/Calendario.h"
#include "shell/LoginState.h"
#include "shell/cadastro/ComandoCadastro.h"
#include "shell/regional/Regional.h"
#include "shell/widgets/GradeDados.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

using cadastro::Arg;
using cadastro::comando;
using cadastro::naBase;

namespace {

const QString kSeparador = QStringLiteral("      , "); // as the closing's insert has it

cadastro::Textos textosFechamento()
{
    cadastro::Textos t;
    t.caption = QStringLiteral("Cadastro de Fechamento Contábil");
    t.objectName = QStringLiteral("frm_Cad_FechamentoCont_1");
    t.tituloObrigatorio.clear();
    t.msgIncluido = QStringLiteral("O Registro foi incluído com sucesso!");
    t.tituloAlterado = QStringLiteral("Aviso!");
    t.naoEncontrado.texto = QStringLiteral(
        "Nenhum registro encontrado!\r\nSe você selecionou o registro na janela de busca, o registro pode ter sido excluído");
    t.exclui = false;
    t.ativarPosicionaEFocaChave = true;
    return t;
}

// The index of the list's entry that is chosen; -1 when none is, also when the text part
// holds something typed that is no entry.
int indice(const QComboBox* lista)
{
    const int i = lista->currentIndex();
    // Typed text counts only when it equals the selected entry. For example, with "Fechado"
    // selected and the text edited to "Fech", the index is 1 but the texts differ, so the answer
    // is -1.
    return i >= 0 && lista->currentText() == lista->itemText(i) ? i : -1;
}

// A status read from the database as the entry of its list; none for another value.
void mostrarStatus(QComboBox* lista, qint64 valor)
{
    // 0 and 1 select the first and second entries (Aberto/Fechado, Habilitado/Desabilitado). -1 or
    // any other value clears both the selection and the typed text.
    lista->setCurrentIndex(valor == 0 || valor == 1 ? int(valor) : -1);
    if (lista->currentIndex() < 0)
        lista->clearEditText();
}

// The numbers of a "mm/yyyy" field: its first two and its last four characters.
int numero(const QString& texto)
{
    return int(regional::numeroInicial(texto));
}

// Checks a field when the focus leaves it for another control of the form; `verifica`
// shows its own notice and answers false to take the focus back.
class VerificaAoSair : public QObject {
public:
    // The filter's parent is the box, so Qt deletes it with the box.
    VerificaAoSair(QLineEdit* caixa, std::function<bool()> verifica)
        : QObject(caixa), m_caixa(caixa), m_verifica(std::move(verifica))
    {
        caixa->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // m_verificando blocks a nested check while one is running, since the notice it shows can
        // itself take the focus away.
        if (event->type() != QEvent::FocusOut || m_verificando)
            return false;
        const auto razao = static_cast<QFocusEvent*>(event)->reason();
        // Losing focus to another window or to a popup is not leaving the field, so no check runs
        // then.
        if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason)
            return false;
        m_verificando = true;
        // On failure the focus goes back to the box. The event always passes on, so the box still
        // handles its own focus loss.
        if (!m_verifica())
            m_caixa->setFocus();
        m_verificando = false;
        return false;
    }

private:
    QLineEdit* m_caixa;
    std::function<bool()> m_verifica;
    bool m_verificando = false;
};

} // namespace

frm_Cad_FechamentoCont_1::frm_Cad_FechamentoCont_1(QWidget* parent)
    : FormCadastro(textosFechamento(), parent)
{
    framChave->setObjectName(QStringLiteral("framLocaliza"));
    cadastro::ChaveCaixa mes;
    mes.objectName = QStringLiteral("txtMesAno");
    mes.rotulo = QStringLiteral("Mês/Ano:");
    txtMesAno = adicionarChave(mes);
    // The mask shows blanks as spaces, so an empty field trims to just "/", which is what
    // chaveIncompleta tests.
    txtMesAno->setInputMask(QStringLiteral("99/9999; "));
    new VerificaAoSair(txtMesAno, [this] { return verificaMes(); });

    SSTab1->setObjectName(QStringLiteral("tabFCont"));
    cboStatus = new QComboBox;
    cboStatus->setObjectName(QStringLiteral("cboStatus"));
    cboStatus->setEditable(true);
    cboStatus->addItems({QStringLiteral("Aberto"), QStringLiteral("Fechado")});
    cboStatusProc = new QComboBox;
    cboStatusProc->setObjectName(QStringLiteral("cboStatusProc"));
    cboStatusProc->setEditable(true);
    cboStatusProc->addItems({QStringLiteral("Habilitado"), QStringLiteral("Desabilitado")});
    vincular(framCad, cboStatus, QStringLiteral("Status p/ Conciliação:"));
    vincular(framCad, cboStatusProc, QStringLiteral("Status p/ Processamento:"));
    // Both lists are editable but NoInsert, so typed text never becomes an entry. They start with
    // nothing chosen.
    for (QComboBox* lista : {cboStatus, cboStatusProc}) {
        cadlojas::fnAlturaDoTexto(lista);
        lista->setInsertPolicy(QComboBox::NoInsert);
        mostrarStatus(lista, -1);
    }

    // indice counts only a real entry, so text typed into a list that matches no entry is refused
    // like an empty choice.
    exigir([this] { return indice(cboStatus) < 0; }, QStringLiteral("É necessário informar o Status."), cboStatus);
    exigir([this] { return indice(cboStatusProc) < 0; }, QStringLiteral("É necessário informar o Status p/ Processamento."),
           cboStatusProc);
    concluirCarga();
}

// The month check of the field: a blank field or month 00 passes it (Localizar then opens
// the search form, or finds nothing); otherwise the field is written "mm/yyyy" and needs a
// year from 2000 to 2050 and a month from 1 to 12.
bool frm_Cad_FechamentoCont_1::verificaMes()
{
    const QString texto = txtMesAno->text();
    if (numero(texto) == 0)
        return true;
    const int mes = numero(texto.left(2));
    const int ano = numero(texto.right(4));
    // The field is rewritten zero-padded from the parsed numbers before the range checks. Here the
    // year is checked before the month, the reverse of validar.
    txtMesAno->setText(QStringLiteral("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano, 4, 10, QLatin1Char('0')));
    QString aviso;
    if (ano < 2000 || ano > 2050)
        aviso = QStringLiteral("Ano Inválido.");
    else if (mes < 1 || mes > 12)
        aviso = QStringLiteral("Mês Inválido.");
    if (aviso.isEmpty())
        return true;
    ui::msgBox(aviso, ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Atenção!"));
    return false;
}

bool frm_Cad_FechamentoCont_1::chaveIncompleta() const
{
    // Only a field holding nothing but its mask's slash counts as incomplete.
    return txtMesAno->text().trimmed() == QLatin1String("/");
}

ado::RecordsetPtr frm_Cad_FechamentoCont_1::lerMes(int mes, int ano)
{
    // The month is kept for preencher, which shows it when the row has no valid date. incluir also
    // calls this with the month that validar parsed.
    m_mes = mes;
    m_ano = ano;
    return naBase(comando(QStringLiteral("CNC_CONS_FCONT"), {Arg::numero(mes), Arg::numero(ano)}));
}

// A typed month: the numbers of the field's first two and last four characters.
ado::RecordsetPtr frm_Cad_FechamentoCont_1::ler(const QStringList& chave)
{
    // A typed month makes preencher show the statuses stored in the row.
    m_escolhido = false;
    const QString texto = chave.value(0);
    return lerMes(numero(texto.left(2)), numero(texto.right(4)));
}

// A month chosen in the search form: its first day, "dd/mm/yyyy".
ado::RecordsetPtr frm_Cad_FechamentoCont_1::lerEscolhida(const QStringList& chave)
{
    // A chosen month makes preencher show the statuses the search handed back instead.
    m_escolhido = true;
    const QDate dia = cadlojas::fnDataColuna(chave.value(0));
    return lerMes(dia.month(), dia.year());
}

cadastro::FormBusca* frm_Cad_FechamentoCont_1::criarBusca()
{
    return new frm_Cad_FechamentoCont_2(
        [this](const QStringList& escolha) {
            // The search hands back its camposChave in order: the date, then the two statuses.
            strKey = escolha.value(0);
            intStatus = std::int16_t(escolha.value(1).toInt());
            intStatusProc = std::int16_t(escolha.value(2).toInt());
        },
        this);
}

void frm_Cad_FechamentoCont_1::preencher(const ado::Recordset& linha)
{
    // The sequential read is kept for alterar, which writes the next one.
    intSequencial = std::int16_t(linha.field(QStringLiteral("FCont_Sequencial")).toInt());
    const QDate dia = cadlojas::fnDataColuna(linha.field(QStringLiteral("FCont_Data")));
    // A row without a valid date still shows the month asked for, zero-padded: month 3 of 2024
    // shows "03/2024".
    txtMesAno->setText(dia.isValid() ? dia.toString(QStringLiteral("MM/yyyy"))
                                     : QStringLiteral("%1/%2").arg(m_mes, 2, 10, QLatin1Char('0')).arg(m_ano, 4, 10, QLatin1Char('0')));
    if (m_escolhido) {
        mostrarStatus(cboStatus, intStatus);
        mostrarStatus(cboStatusProc, intStatusProc);
    } else {
        mostrarStatus(cboStatus, linha.field(QStringLiteral("FCont_Status")).toLongLong());
        mostrarStatus(cboStatusProc, linha.field(QStringLiteral("FCont_Status_Proc")).toLongLong());
    }
    cboStatus->setFocus();
}

void frm_Cad_FechamentoCont_1::limpar()
{
    FormCadastro::limpar();
    mostrarStatus(cboStatus, -1);
    mostrarStatus(cboStatusProc, -1);
}

// A save needs a real month: a blank field or month 00 is refused as well.
bool frm_Cad_FechamentoCont_1::validar()
{
    const QString texto = txtMesAno->text();
    // The month and year parsed here are the ones gravar writes and incluir rereads.
    m_mes = numero(texto.left(2));
    m_ano = numero(texto.right(4));
    QString aviso;
    // The month is checked first, so "13/1999" gets the month notice, not the year one.
    if (m_mes < 1 || m_mes > 12)
        aviso = QStringLiteral("Mês Inválido.");
    else if (m_ano < 2000 || m_ano > 2050)
        aviso = QStringLiteral("Ano Inválido.");
    if (aviso.isEmpty())
        return true;
    ui::msgBox(aviso, ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Atenção!"));
    // The focus returns to the field only while it is enabled.
    if (txtMesAno->isEnabled())
        txtMesAno->setFocus();
    return false;
}

void frm_Cad_FechamentoCont_1::gravar(int sequencial)
{
    // The date is the first of the month: month 3 of 2024 gives "01/03/2024". Each status is
    // written as its entry index, 0 or 1, because the required checks have refused -1.
    const QString data = QStringLiteral("01/%1/%2").arg(m_mes, 2, 10, QLatin1Char('0')).arg(m_ano, 4, 10, QLatin1Char('0'));
    naBase(comando(QStringLiteral("SP_CNC_FCONT_INC"),
                   {Arg::texto(data), Arg::numero(sequencial), Arg::numero(indice(cboStatus)),
                    Arg::numero(indice(cboStatusProc)), Arg::texto(gsUsuario)},
                   kSeparador));
}

// A new state of the month follows the sequence the month holds now (0 without rows).
void frm_Cad_FechamentoCont_1::incluir()
{
    // The month is reread at save time, and the new sequential follows FCont_Sequencial of the row
    // the query returns first. For example, 4 gives 5, and a month with no rows gives 1.
    const ado::RecordsetPtr rs = lerMes(m_mes, m_ano);
    intSequencial = existe(rs) ? std::int16_t(rs->field(QStringLiteral("FCont_Sequencial")).toInt()) : 0;
    gravar(intSequencial + 1);
}

// The located month's state is followed by the next sequence, as read at Localizar.
void frm_Cad_FechamentoCont_1::alterar()
{
    gravar(intSequencial + 1);
}

// --- Search form ---------------------------------------------------------------------------------

namespace {

ado::RecordsetPtr anoAtual()
{
    // The current year's closings by the application clock, with the month left null; this is the
    // search's first list.
    return naBase(comando(QStringLiteral("CNC_CONS_FCONT"), {Arg::nulo(), Arg::numero(appclock::now().date().year())}));
}

cadastro::ConfigBusca buscaFechamento()
{
    cadastro::ConfigBusca c;
    c.objectName = QStringLiteral("frm_Cad_FechamentoCont_2");
    c.caption = QStringLiteral("Localizar Cadastro de Fechamento Contábil");
    c.grade = QStringLiteral("dgFCont");
    // The grid shows the formatted month and status texts. The key handed back is the raw date and
    // both status numbers, which lerEscolhida and the callback in criarBusca read.
    c.colunas = {{QStringLiteral("Mês/Ano"), QStringLiteral("MES_ANO")},
                 {QStringLiteral("Status"), QStringLiteral("DESC_STATUS")},
                 {QStringLiteral("Status Proc."), QStringLiteral("DESC_STATUS_PROC")}};
    c.camposChave = {QStringLiteral("FCont_Data"), QStringLiteral("FCont_Status"), QStringLiteral("FCont_Status_Proc")};
    c.listar = anoAtual;
    return c;
}

} // namespace

frm_Cad_FechamentoCont_2::frm_Cad_FechamentoCont_2(std::function<void(const QStringList&)> devolver, QWidget* parent)
    : FormBusca(buscaFechamento(), std::move(devolver), parent)
{
    // A row above the grid holds a four-digit year box, preset to the current year, and a default
    // Localizar button that relists the grid.
    auto* ano = new QWidget(this);
    auto* linha = new QHBoxLayout(ano);
    linha->setContentsMargins(0, 0, 0, 0);
    txtAno = new QLineEdit(ano);
    txtAno->setObjectName(QStringLiteral("txtAno"));
    txtAno->setInputMask(QStringLiteral("9999; "));
    txtAno->setText(QString::number(appclock::now().date().year()));
    cmdLocalizarAno = new QPushButton(ano);
    cmdLocalizarAno->setObjectName(QStringLiteral("cmdLocalizar"));
    cmdLocalizarAno->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdLocalizarAno->setToolTip(QStringLiteral("Localizar"));
    cmdLocalizarAno->setDefault(true);
    linha->addWidget(new QLabel(QStringLiteral("Ano:"), ano));
    linha->addWidget(txtAno);
    linha->addWidget(cmdLocalizarAno);
    linha->addStretch(1);
    adicionarAcima(ano);
    connect(cmdLocalizarAno, &QPushButton::clicked, this, [this] { protegido([&] { localizarAno(); }); });
    // A year is blank (every year) or from 1995 to 2050.
    new VerificaAoSair(txtAno, [this] {
        const int valor = numero(txtAno->text());
        if (valor == 0 || (valor >= 1995 && valor <= 2050))
            return true;
        ui::msgBox(QStringLiteral("Ano inválido."), ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Atenção!"));
        return false;
    });
}

void frm_Cad_FechamentoCont_2::localizarAno()
{
    const int ano = numero(txtAno->text());
    // A blank year box reads as 0 and lists every year's closings; any other value lists that
    // year's.
    mostrarLista(ano != 0
                     ? naBase(comando(QStringLiteral("CNC_CONS_FCONT "), {Arg::nulo(), Arg::numero(ano)}))
                     : naBase(comando(QStringLiteral("CNC_CONS_FCONT "), {Arg::nulo(), Arg::nulo()}) + QLatin1Char(' ')));
    // Selecionar is enabled only while the list is open and has rows, and the grid then takes the
    // focus.
    cmdSelecionar->setEnabled(m_lista->isOpen() && m_lista->recordCount() > 0);
    m_grade->setFocus();
}
