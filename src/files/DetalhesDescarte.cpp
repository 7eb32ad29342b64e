/*
 * Builds and fills the read-only detail dialogs of the discard log. Each subclass constructor
 * names its occurrence columns with ocorrencia, adds its data frames with dados, and calls carrega
 * last. carrega runs le, which reads the processed file and then the record, and writes each value
 * into the box it finds by object name. The regra helpers build the Campo functions that turn
 * columns of the record's row into box text. sbAbreDetalheDescarte builds the dialog for a source
 * and shows it modally only when le found the record.
 */
#include "files/DetalhesDescarte.h"

#include "files/DetalheTexto.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/funcs/MascaraCartao.h"
#include "shell/regional/Regional.h"
#include "shell/widgets/FocoAbas.h"
#include "shell/widgets/MolduraLista.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

namespace {

// Connection string for both reads in le, taken for gsSistema.
QString conexao()
{
    return fnStrConexao(gsSistema, false);
}

// The bold font is set on the group box itself, so the labels and boxes inside inherit it unless
// they set their own.
QGroupBox* quadro(QWidget* pai, const QString& titulo)
{
    auto* q = new QGroupBox(titulo, pai);
    QFont negrito = q->font();
    negrito.setBold(true);
    q->setFont(negrito);
    return q;
}

using Linha = const ado::Recordset&;

// Each regra keeps only the pointer to the column name, so the name must live as long as the
// dialog's Campo list; every caller here passes a string literal. The value is read from whatever
// row is current when le calls the function.
std::function<QString(Linha)> regraTexto(const char* coluna)
{
    return [coluna](Linha rs) { return detalhe::texto(rs.field(QLatin1String(coluna))); };
}
std::function<QString(Linha)> regraData(const char* coluna)
{
    return [coluna](Linha rs) { return detalhe::data(rs.field(QLatin1String(coluna))); };
}
std::function<QString(Linha)> regraDataHora(const char* coluna)
{
    return [coluna](Linha rs) { return detalhe::dataHora(rs.field(QLatin1String(coluna))); };
}
std::function<QString(Linha)> regraDinheiro(const char* coluna)
{
    return [coluna](Linha rs) { return detalhe::dinheiro(rs.field(QLatin1String(coluna))); };
}
// Both columns are read on every call, and detalhe::nomeOuCodigo picks between them.
std::function<QString(Linha)> regraNomeOuCodigo(const char* nome, const char* codigo)
{
    return [nome, codigo](Linha rs) {
        return detalhe::nomeOuCodigo(rs.field(QLatin1String(nome)), rs.field(QLatin1String(codigo)));
    };
}
// A Null card column gives an empty box. Any other value is masked by fnMascaraCartao with 6 and
// 4, the same call the discard export makes.
std::function<QString(Linha)> regraCartao(const char* coluna)
{
    return [coluna](Linha rs) {
        const QVariant v = rs.field(QLatin1String(coluna));
        return v.isNull() ? QString() : fnMascaraCartao(v.toString(), 6, 4);
    };
}

} // namespace

// Builds the common Descarte tab with the Arquivo, Origem and Ocorrência frames and the Ajuda and
// Sair buttons. It reads nothing, so a subclass can add its frames before it calls carrega.
DetalheDescarte::DetalheDescarte(QWidget* parent, const char* nome, const QString& titulo, const char* procedimento)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_procedimento(procedimento)
{
    setObjectName(QLatin1String(nome));
    setWindowTitle(titulo);
    m_abas = new QTabWidget(this);
    m_abas->setObjectName(QStringLiteral("sstDescarte"));
    // The Descarte page. dados puts frames here when no page is given, and they land under the
    // three common frames because coluna is this page's layout.
    m_descarte = new QWidget(m_abas);
    m_abas->addTab(m_descarte, QStringLiteral("Descarte"));
    auto* coluna = new QVBoxLayout(m_descarte);
    // Each pair is a label text and a box's object name: the label goes in column 0 and the box in
    // column 1, one pair per row. le finds these boxes again by name, so a box renamed here must
    // also be renamed there.
    const auto frame = [&](const QString& titulo, std::initializer_list<std::pair<const char*, const char*>> caixas) {
        auto* q = quadro(m_descarte, titulo);
        auto* grade = new QGridLayout(q);
        int r = 0;
        for (const auto& [rotulo, nomeCaixa] : caixas) {
            auto* c = detalhe::caixa(q, nomeCaixa);
            c->setMinimumWidth(360);
            grade->addWidget(new QLabel(QString::fromUtf8(rotulo), q), r, 0);
            grade->addWidget(c, r++, 1);
        }
        coluna->addWidget(q);
    };
    frame(QStringLiteral("Arquivo"),
          {{"Nome do Arquivo:", "txtNomeArq"}, {"Data de Entrada:", "txtDataEntrada"}, {"Data do Movimento:", "txtDataMov"}});
    frame(QStringLiteral("Origem"), {{"Origem:", "txtNomeOrigem"}, {"Nome da Loja:", "txtNomeLoja"}});
    frame(QStringLiteral("Ocorrência"), {{"Ocorrência:", "txtOcorrencia"}, {"Data / Hora:", "txtDataOcorrencia"}});

    // Ajuda is created disabled and is not connected here. Sair closes the dialog as rejected.
    auto* cmdAjuda = moldura::botao(this, QStringLiteral("&Ajuda"), "cmdAjuda");
    auto* cmdSair = moldura::botao(this, QStringLiteral("Sai&r"), "cmdSair");
    cmdAjuda->setEnabled(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cmdAjuda);
    botoes->addWidget(cmdSair);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_abas);
    layout->addLayout(botoes);
    // SetFixedSize sizes the dialog from its layout's size hint, so frames that dados adds later
    // make it grow.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The position is 200 twips on each axis, converted by cadastro::twips.
    move(cadastro::twips(200), cadastro::twips(200));
    connect(cmdSair, &QPushButton::clicked, this, &QDialog::reject);
}

// Must be called before carrega. le reads the occurrence text from the texto column and the time
// from the data column, and comHora picks dd/mm/yyyy hh:mm:ss over dd/mm/yyyy.
void DetalheDescarte::ocorrencia(const char* texto, const char* data, bool comHora)
{
    m_colunaOcorrencia = texto;
    m_colunaData = data;
    m_ocorrenciaComHora = comHora;
}

// Lays out the fields in a grid porLinha pairs wide. Field i goes to row i / porLinha, with its
// label at column (i % porLinha) * 2 and its box just to the right. For porLinha 2, field 3 lands
// on row 1, with the label in column 2 and the box in column 3. porLinha must be at least 1, since
// it divides.
QGroupBox* DetalheDescarte::dados(const QString& titulo, std::vector<Campo> campos, int porLinha, QWidget* pagina)
{
    QWidget* pai = pagina ? pagina : m_descarte;
    auto* q = quadro(pai, titulo);
    auto* grade = new QGridLayout(q);
    int i = 0;
    for (const Campo& campo : campos) {
        auto* c = detalhe::caixa(q, campo.caixa);
        // One-column frames use 360, the width of the boxes in the common frames; grids with more
        // columns use 170.
        c->setMinimumWidth(porLinha > 1 ? 170 : 360);
        grade->addWidget(new QLabel(campo.rotulo, q), i / porLinha, (i % porLinha) * 2);
        grade->addWidget(c, i / porLinha, (i % porLinha) * 2 + 1);
        ++i;
    }
    // A page given without a layout, such as the Transação tab, gets a vertical one here, so any
    // later frame on it stacks below.
    if (!pai->layout())
        new QVBoxLayout(pai);
    pai->layout()->addWidget(q);
    // The fields are moved into m_campos only after their boxes exist. le fills them in this
    // order, across all calls to dados.
    m_campos.insert(m_campos.end(), std::make_move_iterator(campos.begin()), std::make_move_iterator(campos.end()));
    return q;
}

// Searches all descendants, so boxes on any tab are found. le uses the result without a check, so
// every name it asks for must have a box.
QLineEdit* DetalheDescarte::caixa(const char* nome) const
{
    return findChild<QLineEdit*>(QLatin1String(nome));
}

// Must be the last step of the subclass constructor, after ocorrencia and every dados call. The
// read runs inside protegido with FraseErro::Operacao.
void DetalheDescarte::carrega()
{
    protegido(FraseErro::Operacao, [&] { le(); });
}

void DetalheDescarte::le()
{
    const QString cs = conexao();
    // The same processed-file key goes to both procedures; the record's procedure also gets
    // glDescSequencial after it.
    const QString chave = fnArgumentosArqProc();
    {
        // The file query sits in its own block so that its recordset is closed before the record's
        // query runs.
        const ado::RecordsetPtr arquivo = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_APROC_GRID ") + chave, cs);
        // The deleter only calls close, and it does so whenever the block is left, including by an
        // exception. It does not free the recordset.
        const std::unique_ptr<ado::Recordset, void (*)(ado::Recordset*)> fecha(arquivo.get(), [](ado::Recordset* rs) {
            if (rs)
                rs->close();
        });
        // When no file row comes back, the Arquivo and Origem boxes stay empty and the read goes
        // on to the record.
        if (arquivo && arquivo->isOpen() && !arquivo->eof()) {
            const auto poe = [&](const char* nomeCaixa, const char* coluna) {
                caixa(nomeCaixa)->setText(detalhe::texto(arquivo->field(QLatin1String(coluna))));
            };
            poe("txtNomeArq", "AProc_Nome_Arquivo");
            poe("txtDataEntrada", "AProc_Data_Entrada");
            poe("txtDataMov", "AProc_Data_Movimento");
            poe("txtNomeOrigem", "OR_NOME");
            poe("txtNomeLoja", "LOJ_NOME_LOJA");
        }
    }
    // The command is the procedure name, a space, the key, a comma and the sequence number. For
    // example, key K with sequence 7 gives CNC_CONS_DESC_REC K, 7.
    const ado::RecordsetPtr registro = goConexao->ExecutarSpSQL(QLatin1String(m_procedimento) + QLatin1Char(' ') + chave
                                                                    + QStringLiteral(", ") + QString::number(glDescSequencial),
                                                                cs);
    const std::unique_ptr<ado::Recordset, void (*)(ado::Recordset*)> fecha(registro.get(), [](ado::Recordset* rs) {
        if (rs)
            rs->close();
    });
    // A missing record clears m_abrir, so sbAbreDetalheDescarte does not show the dialog; the
    // boxes already filled from the file keep their text.
    if (!registro || !registro->isOpen() || registro->eof()) {
        m_abrir = false;
        return;
    }
    // The occurrence is written before the data fields, using the columns that ocorrencia set.
    caixa("txtOcorrencia")->setText(detalhe::texto(registro->field(QLatin1String(m_colunaOcorrencia))));
    const QVariant quando = registro->field(QLatin1String(m_colunaData));
    caixa("txtDataOcorrencia")->setText(m_ocorrenciaComHora ? detalhe::dataHora(quando) : detalhe::data(quando));
    // Every Campo reads its columns from the same current row.
    for (const Campo& campo : m_campos)
        caixa(campo.caixa)->setText(campo.valor(*registro));
}

// The processing error adds no data frame, so m_campos stays empty; only the common boxes are
// filled, and the time shows without hours.
frmErroGeneric_Det::frmErroGeneric_Det(QWidget* parent)
    : DetalheDescarte(parent, "frmErroGeneric_Det", QStringLiteral("Visualizar - Erro de processamento"),
                      "CNC_CONS_ERROS_GENERIC")
{
    ocorrencia("EGen_Ocorrencia", "EGen_Data_Ocorrencia", false);
    carrega();
}

// Adds a second tab, Transação, holding one frame with two fields to a row.
frmDescConcil_Det::frmDescConcil_Det(QWidget* parent)
    : DetalheDescarte(parent, "frmDescConcil_Det", QStringLiteral("Visualizar - Descarte de transação"), "CNC_CONS_DESC_CONCIL")
{
    ocorrencia("DConc_Ocorrencia", "DConc_Data_Ocorrencia", true);
    auto* transacao = new QWidget(abas());
    abas()->addTab(transacao, QStringLiteral("Transação"));
    // Shows the card's validity with its two pairs of characters swapped around a slash: 2512
    // becomes 12/25, and a two-character value 25 becomes /25. A Null or blank value gives an
    // empty box. The swap works on the untrimmed text.
    const auto validade = [](Linha rs) {
        const QVariant v = rs.field(QStringLiteral("CDet_Validade_Cartao"));
        const QString s = v.isNull() ? QString() : v.toString();
        if (regional::apara(s).isEmpty())
            return QString();
        return s.mid(2, 2) + QLatin1Char('/') + s.left(2);
    };
    dados(QStringLiteral("Dados da Transação"),
          {{QStringLiteral("NSU Administradora:"), "txtNSUAdm", regraTexto("Conc_NSU_Admin")},
           {QStringLiteral("Data Transação:"), "txtDataTrans", regraDataHora("Conc_Data_Transacao")},
           {QStringLiteral("Administradora:"), "txtNomeAdm", regraNomeOuCodigo("ADM_NOME_ADMINISTRADORA", "Adm_Codigo_Admin")},
           {QStringLiteral("Data Contabil:"), "txtDataContabil", regraData("CSint_Data_Contabil")},
           {QStringLiteral("Produto:"), "txtProduto", regraNomeOuCodigo("PROD_NOME_PRODUTO", "Prod_Codigo")},
           {QStringLiteral("Status Loja:"), "txtStatusTef", regraTexto("CSint_Status_Tef")},
           {QStringLiteral("Loja:"), "txtLoja", regraNomeOuCodigo("LOJ_NOME_LOJA_CONCIL", "Loj_Numero_Loja_Concil")},
           {QStringLiteral("Status Adm.:"), "txtStatusAdm", regraTexto("CSint_Status_Adm")},
           {QStringLiteral("Informações da Transação:"), "txtInfoTrans", regraCartao("CSint_Info_Transacao")},
           {QStringLiteral("Validade do Cartão:"), "txtValidadeCartao", validade},
           {QStringLiteral("Tipo Plano:"), "txtTipoTransacao", regraNomeOuCodigo("TP_DESCRICAO", "CSint_Tipo_Plano")},
           {QStringLiteral("Valor (Tef):"), "txtValorTef", regraDinheiro("CSint_Valor_Tef")},
           {QStringLiteral("Tipo de Captura:"), "txtTipoCaptura", regraTexto("CSint_Tipo_Captura")},
           {QStringLiteral("Valor (Adm):"), "txtValorAdm", regraDinheiro("CSint_Valor_Admin")},
           {QStringLiteral("Número RV:"), "txtNumeroRV", regraTexto("CDet_Numero_RV")},
           {QStringLiteral("Valor (Loja):"), "txtValorLoja", regraDinheiro("CSint_Valor_Loja")},
           {QStringLiteral("Data do RV:"), "txtDataRV", regraData("CDet_Data_RV")},
           {QStringLiteral("Número de Parcelas:"), "txtNumeroParc", regraTexto("CSint_Numero_Parcelas")},
           {QStringLiteral("Data do pag. do RV:"), "txtDataPagRV", regraData("CDet_Data_Pag_RV")}},
          2, transacao);
    // The product box takes typing, which nothing reads.
    caixa("txtProduto")->setReadOnly(false);
    new FocoAbas(this, abas());
    // Opens on the Descarte tab, whichever tab was current after Transação was added.
    abas()->setCurrentIndex(0);
    carrega();
}

// RV discard: one frame with two fields to a row, placed on the Descarte page under the common
// frames.
frmDescPRec_Det::frmDescPRec_Det(QWidget* parent)
    : DetalheDescarte(parent, "frmDescPRec_Det", QStringLiteral("Visualizar - Descarte de RV"), "CNC_CONS_DESC_PREC")
{
    ocorrencia("DPrec_Ocorrencia", "DPrec_Data_Ocorrencia", true);
    // Shows the installment as number/total, each side padded to two digits, so 3 of 12 shows
    // 03/12. A Null side stays empty (03/ or /12), and two Nulls give an empty box.
    const auto parcela = [](Linha rs) {
        const auto dois = [&](const char* coluna) {
            const QVariant v = rs.field(QLatin1String(coluna));
            return v.isNull() ? QString() : regional::formatNumber(v.toDouble(), QStringLiteral("00"));
        };
        const QString numero = dois("PRec_Numero_Parcela");
        const QString total = dois("PRec_Numero_Parcelas");
        return numero.isEmpty() && total.isEmpty() ? QString() : numero + QLatin1Char('/') + total;
    };
    // An actual payment date that is Null, blank as text, or on 30/12/1899 gives an empty box; any
    // other date shows as dd/mm/yyyy.
    const auto pagoReal = [](Linha rs) {
        const QVariant v = rs.field(QStringLiteral("PRec_Data_Pag_Real"));
        if (v.isNull() || regional::apara(v.toString()).isEmpty() || v.toDateTime().date() == QDate(1899, 12, 30))
            return QString();
        return detalhe::data(v);
    };
    dados(QStringLiteral("Dados de RV"),
          {{QStringLiteral("Administradora:"), "txtAdmin", regraNomeOuCodigo("ADM_NOME_ADMINISTRADORA", "Adm_Codigo_Admin")},
           {QStringLiteral("Loja:"), "txtLoja", regraNomeOuCodigo("LOJ_NOME_LOJA_PREC", "Loj_Numero_Loja_PRec")},
           {QStringLiteral("Numero RV:"), "txtNumeroRO", regraTexto("PRec_Numero_RO")},
           {QStringLiteral("Data Movimento:"), "txtDataRO", regraData("PRec_Data_RO")},
           {QStringLiteral("Data do Pagto. Previsto:"), "txtDataPag", regraData("PRec_Data_Pag")},
           {QStringLiteral("Numero da Parcela:"), "txtNUmeroParcela", parcela},
           {QStringLiteral("Data do Pagto. Efetivo:"), "txtDataPagReal", pagoReal},
           {QStringLiteral("Valor Bruto:"), "txtValorBruto", regraDinheiro("PRec_Valor_Bruto")},
           {QStringLiteral("Valor Encargos:"), "txtValorEncargos", regraDinheiro("PRec_Valor_Encargos")},
           {QStringLiteral("Valor Previsto:"), "txtValorPrevisto", regraDinheiro("PRec_Valor_Previsto")},
           {QStringLiteral("Valor Crédito:"), "txtValorCredito", regraDinheiro("PRec_Valor_Credito")},
           {QStringLiteral("Valor Comissão:"), "txtValorComissao", regraDinheiro("PRec_Valor_Comissao")}},
          2);
    carrega();
}

frmDescAj_Det::frmDescAj_Det(QWidget* parent)
    : DetalheDescarte(parent, "frmDescAj_Det", QStringLiteral("Visualizar - Descarte de ajuste"), "CNC_CONS_DESC_AJUSTES")
{
    // The occurrence text follows the other sources' rule: a Null shows an empty box.
    ocorrencia("DAj_Ocorrencia", "DAj_Data_Ocorrencia", true);
    // Sixteen fields, two to a row, make eight rows under the common frames.
    dados(QStringLiteral("Dados do Ajuste"),
          {{QStringLiteral("Administradora:"), "txtAdmin", regraNomeOuCodigo("ADM_NOME_ADMINISTRADORA", "Adm_Codigo_Admin")},
           {QStringLiteral("Identificador:"), "txtIdentificador", regraTexto("Aj_Identificador")},
           {QStringLiteral("Loja:"), "txtLoja", regraNomeOuCodigo("LOJ_NOME_LOJA_AJ", "Loj_Numero_Loja_Aj")},
           {QStringLiteral("Valor do Ajuste:"), "txtValAjuste", regraDinheiro("Aj_Valor_Ajuste")},
           {QStringLiteral("Número do RV:"), "txtRV", regraTexto("Aj_Numero_RV")},
           {QStringLiteral("Motivo:"), "txtMotivo", regraNomeOuCodigo("MOT_DESCRICAO", "Mot_Codigo")},
           {QStringLiteral("Data do Ajuste:"), "txtDataAjuste", regraData("Aj_Data_Ajuste")},
           {QStringLiteral("Produto:"), "txtProduto", regraNomeOuCodigo("PROD_NOME_PRODUTO", "Prod_Codigo")},
           {QStringLiteral("Data do Pagamento:"), "txtDataPag", regraData("PRec_Data_Pag")},
           {QStringLiteral("RV Original:"), "txtRVOriginal", regraTexto("Aj_RV_Original")},
           {QStringLiteral("NSU Administradora:"), "txtNSUAdmin", regraTexto("Conc_NSU_Admin")},
           {QStringLiteral("Data da Carta:"), "txtDataCarta", regraData("Aj_Data_Carta")},
           {QStringLiteral("Data da Transação:"), "txtDataTrans", regraData("Conc_Data_Transacao")},
           {QStringLiteral("Mês de Referência:"), "txtMesRef", regraTexto("Aj_Mes_Referencia")},
           {QStringLiteral("Número do Cartão:"), "txtNumCartao", regraCartao("Aj_Num_Cartao")},
           {QStringLiteral("Número de Referência:"), "txtNumRef", regraTexto("Aj_Num_Referencia")}},
          2);
    carrega();
}

// Receipt discard: five fields, one per row, so every box is 360 wide; the occurrence time shows
// without hours.
frmDescRec_Det::frmDescRec_Det(QWidget* parent)
    : DetalheDescarte(parent, "frmDescRec_Det", QStringLiteral("Visualizar - Descarte de recebimento"), "CNC_CONS_DESC_REC")
{
    ocorrencia("DRec_Ocorrencia", "DRec_Data_Ocorrencia", false);
    dados(QStringLiteral("Dados do Recebimento"),
          {{QStringLiteral("Administradora:"), "txtAdmin", regraNomeOuCodigo("ADM_NOME_ADMINISTRADORA", "Adm_Codigo_Admin")},
           {QStringLiteral("Loja:"), "txtLoja", regraNomeOuCodigo("LOJ_NOME_LOJA_REC", "Loj_Numero_Loja_Rec")},
           {QStringLiteral("Data de Pagamento:"), "txtDataCredito", regraData("Rec_Data_Pag")},
           {QStringLiteral("Valor Crédito:"), "txtValorCredito", regraDinheiro("Rec_Valor_Credito")},
           {QStringLiteral("Info. Recebimento:"), "txtInfoRecebimento", regraTexto("Rec_Info_Recebimento")}},
          1);
    carrega();
}

// Each constructor reads its own record, so the dialog is built and filled before deveAbrir is
// asked. The unique_ptr frees the dialog on return, whether it was shown or not.
void sbAbreDetalheDescarte(FonteLog fonte, QWidget* parent)
{
    std::unique_ptr<DetalheDescarte> detalhe;
    switch (fonte) {
    // Here Erros opens the processing-error detail, while the export gives Erros the receipts
    // columns.
    case FonteLog::Erros: detalhe = std::make_unique<frmErroGeneric_Det>(parent); break;
    case FonteLog::Transacoes: detalhe = std::make_unique<frmDescConcil_Det>(parent); break;
    case FonteLog::Previsoes: detalhe = std::make_unique<frmDescPRec_Det>(parent); break;
    case FonteLog::Ajustes: detalhe = std::make_unique<frmDescAj_Det>(parent); break;
    case FonteLog::Recebimentos: detalhe = std::make_unique<frmDescRec_Det>(parent); break;
    }
    if (detalhe->deveAbrir())
        ui::showModal(detalhe.get());
}
