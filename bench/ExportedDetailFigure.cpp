// exported_detail_open: the detail of an exported file of the generated million holding at
// least 100,000 transactions (the smallest such file: the generator writes one file a
// month, some 210,000 transactions each), its three tabs filled and its first tab painted
// offscreen, against reading the same rows of its three reads through a raw sqlite3_stmt
// (goal <= 1.5).

#include "ClienteGerado.h"
#include "Figure.h"
#include "GeneratedBusiness.h"
#include "LeituraCrua.h"

#include "dbengine/DatabaseHandle.h"
#include "files/frmArqExportados_Det.h"
#include "shell/LoginState.h"
#include "shell/selecao/SelecaoArquivos.h"
#include "shell/widgets/GradeDados.h"

#include <QImage>
#include <QLineEdit>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace {

constexpr int kRounds = 5;
constexpr int kTransacoes = 100000;

struct Arquivo {
    QString exportador;
    qint32 sequencial = 0;
    int transacoes = 0;
};

// Picks one exported file by its exporter and sequence. Files holding at least kTransacoes rows
// sort first, the smallest of them leading. For example, counts 210000, 230000 and 50000 yield
// 210000. When no file reaches the bound, the CASE negates every count, so the largest wins: for
// 50000 and 80000 it picks 80000.
Arquivo arquivoGrande(sqlite3* db)
{
    const QByteArray sql = QByteArrayLiteral(
        "SELECT ArqS_Nome_Exportacao, AExp_Sequencial, COUNT(*) AS n FROM CNC_AEXP_TRANSACAO "
        "GROUP BY ArqS_Nome_Exportacao, AExp_Sequencial ORDER BY (COUNT(*) >= ") + QByteArray::number(kTransacoes)
        + ") DESC, CASE WHEN COUNT(*) >= " + QByteArray::number(kTransacoes) + " THEN COUNT(*) ELSE -COUNT(*) END LIMIT 1";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    Arquivo a;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        a.exportador = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        a.sequencial = sqlite3_column_int(stmt, 1);
        a.transacoes = sqlite3_column_int(stmt, 2);
    }
    sqlite3_finalize(stmt);
    // No exported transaction at all leaves no row, so the count stays zero.
    if (a.transacoes == 0)
        throw std::runtime_error("the generated database has no exported transactions");
    return a;
}

// The three reads of the detail as plain SQLite text on the file's key.
std::vector<QByteArray> leiturasCruas(const Arquivo& a)
{
    // Closes the quoted exporter name and adds the sequence test, so each read below ends its
    // WHERE on this key and must call its export table x.
    const QByteArray chave = "'" + a.exportador.toUtf8() + "' AND x.AExp_Sequencial = " + QByteArray::number(a.sequencial);
    return {
        "SELECT t.Conc_NSU_Admin, a.Adm_Nome_Administradora, l.Loj_Nome_Loja, t.Conc_Data_Transacao, "
        "x.CParc_Numero_Parcela, CASE WHEN x.CParc_Numero_Parcela <> 0 THEN p.CParc_Valor_Parcela "
        "WHEN t.CSint_Valor_Admin > 0 THEN t.CSint_Valor_Admin WHEN t.CSint_Valor_Tef > 0 THEN t.CSint_Valor_Tef "
        "ELSE t.CSint_Valor_Loja END FROM CNC_AEXP_TRANSACAO x JOIN CNC_CONCIL_TRANSACAO t ON t.Conc_Id = x.Conc_Id "
        "LEFT JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = t.Adm_Codigo_Admin "
        "LEFT JOIN CNC_LOJA l ON l.Loj_Numero_Loja = t.Loj_Numero_Loja "
        "LEFT JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = x.Conc_Id AND p.CParc_Numero_Parcela = x.CParc_Numero_Parcela "
        "WHERE x.ArqS_Nome_Exportacao = " + chave,
        "SELECT j.Aj_Numero_RV, a.Adm_Nome_Administradora, l.Loj_Nome_Loja, j.Aj_Data_Ajuste, j.Aj_Identificador, "
        "j.Aj_Valor_Ajuste FROM CNC_AEXP_AJUSTE x JOIN CNC_AJUSTES j ON j.Aj_Id = x.Aj_Id "
        "LEFT JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = j.Adm_Codigo_Admin "
        "LEFT JOIN CNC_LOJA l ON l.Loj_Numero_Loja = j.Loj_Numero_Loja WHERE x.ArqS_Nome_Exportacao = " + chave,
        "SELECT * FROM CNC_Arquivos_Exportados x WHERE x.ArqS_Nome_Exportacao = " + chave,
    };
}

FigureResult exportedDetailOpen()
{
    const GeneratedBusiness& business = generatedBusiness();
    ClienteGerado cliente(business);
    // A second handle on the same generated file, used for the selection query and the raw
    // baseline reads.
    const auto raw = dbengine::DatabaseHandle::open(business.file(), false);
    const Arquivo arquivo = arquivoGrande(raw->db());
    const std::vector<QByteArray> cruas = leiturasCruas(arquivo);

    int linhasForm = 0;
    int linhasCruas = 0;
    std::size_t bytes = 0;
    // Sets the globals the detail reads its key from, then builds, shows and paints it. A null
    // form or an empty file name means nothing loaded, and this throws.
    const auto abre = [&] {
        gsAExpInterface = arquivo.exportador;
        glAExpSequencial = arquivo.sequencial;
        std::unique_ptr<frmArqExportados_Det> detalhe(frmArqExportados_Det::abre());
        if (!detalhe || detalhe->caixa(QStringLiteral("txtNomeArquivo"))->text().isEmpty())
            throw std::runtime_error("the detail did not load its file");
        detalhe->show();
        QImage tela(detalhe->size(), QImage::Format_ARGB32_Premultiplied);
        detalhe->render(&tela);
        // The grids' rows plus one for the file record, matching the third raw read, so the total
        // compares with linhasCruas.
        linhasForm = detalhe->transacoes()->model()->rowCount() + detalhe->ajustes()->model()->rowCount() + 1;
    };
    // linhasCruas is reset on each baseline run, but bytes keeps growing across rounds. Only its
    // last digit reaches the note below.
    const Timings t = bestOfBoth(kRounds, abre, [&] {
        linhasCruas = 0;
        for (const QByteArray& sql : cruas) {
            const LeituraCrua lido = leTudoCru(raw->db(), sql);
            linhasCruas += lido.linhas;
            bytes += lido.bytes;
        }
    });
    // Compares the row counts left by the last run of each side, once all rounds are done.
    if (linhasForm != linhasCruas)
        throw std::runtime_error("the detail and the raw reads found different rows");
    benchNote(QStringLiteral("exported file %1 %2 with %3 transactions: detail to its first screen %4 ms, raw sqlite3_stmt "
                             "%5 ms (%6)")
                  .arg(arquivo.exportador)
                  .arg(arquivo.sequencial)
                  .arg(arquivo.transacoes)
                  .arg(t.ours * 1e3, 0, 'f', 1)
                  .arg(t.baseline * 1e3, 0, 'f', 1)
                  .arg(bytes % 10));
    // Form time over raw time. A ratio above 1.5 misses the goal.
    return {t.ratio(), 1.5};
}

const FigureRegistration registration("exported_detail_open", exportedDetailOpen);

} // namespace
