/*
 * Writes list exports as ";"-separated lines in an 8-bit code page and turns file failures into
 * numbered run-time errors. sbExportaLista checks that there are rows, asks for a path through the
 * export dialog and passes it to sbGravaArquivoExportacao, which picks the quoted or typed writer
 * and runs it inside sbExecutaExportacao. That function opens an ArquivoExportacao under a
 * progress window, lets the writer call linha once per line (each call first polls for a cancel),
 * commits with fecha and then shows a single outcome. falhaAbertura, falhaArquivo and falhaEscrita
 * map the errno of a failed open, replace, create or write to errors tagged kOrigem; only tagged
 * errors get the short file warnings.
 */
#include "shell/export/ArquivoExportacao.h"

#include "platform/error/RunTimeError.h"
#include "platform/file/Replacement.h"
#include "platform/report/WinAnsi.h"
#include "platform/ui/Ui.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/ProgressoConsulta.h"
#include "shell/dialogs/frm_Exportacao.h"
#include "shell/regional/Regional.h"

#include <cerrno>
#include <optional>

namespace {

// The source on every error raised here; sbExecutaExportacao uses it to tell the file's own errors
// from others that carry the same numbers.
const QString kOrigem = QStringLiteral("sbGravaArquivoExportacao");

// The run-time errors of file access, as the old file statements numbered them: the
// three the export reports in its own words, and the rest.
constexpr int kPermissaoNegada = 70; // the file is in use or write-protected
constexpr int kErroAcesso = 75;      // the folder or the file refuses access
constexpr int kCaminhoInexistente = 76;
constexpr int kErroDispositivo = 57;
constexpr int kDiscoCheio = 61;
// The user stopped the export under its progress window; never shown (a notice says so).
constexpr int kCancelada = 0;

RunTimeError falhaEscrita(int codigo)
{
    // Only a full disk or an exhausted quota becomes 61; every other errno, 0 included, becomes
    // 57.
    if (codigo == ENOSPC || codigo == EDQUOT)
        return RunTimeError(kDiscoCheio, kOrigem, QStringLiteral("Disk full"));
    return RunTimeError(kErroDispositivo, kOrigem, QStringLiteral("Device I/O error"));
}

QString entreAspas(const QString& texto)
{
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

// The field's value, an amount of money rounded to the cent (a negative zero made plain).
QVariant valorCampo(const QVariant& valor, const ColunaExportacao& coluna)
{
    // Only money columns holding a floating value are rounded; integers, decimals, texts and Nulls
    // pass unchanged.
    if (!coluna.dinheiro || valor.isNull() || (valor.typeId() != QMetaType::Double && valor.typeId() != QMetaType::Float))
        return valor;
    // Adding 0.0 turns -0.0 into +0.0, so -0.004 rounds to -0.0 and is written as 0, without a
    // sign.
    return regional::arredonda(valor.toDouble(), 2) + 0.0;
}

QString textoCampo(const ado::Recordset& rs, const ColunaExportacao& coluna)
{
    // A column's valor function replaces the field's text entirely, so no money rounding applies
    // to it.
    return coluna.valor ? coluna.valor(rs) : regional::textoValor(valorCampo(rs.field(coluna.campo), coluna));
}

QString campoTipado(const ado::Recordset& rs, int indice, const ColunaExportacao& coluna)
{
    // Computed values are quoted whatever the field's type.
    if (coluna.valor)
        return entreAspas(coluna.valor(rs));
    const QVariant valor = valorCampo(rs.field(indice), coluna);
    switch (rs.fieldType(indice)) {
    case dbengine::ColumnType::Integer:
    case dbengine::ColumnType::Decimal:
    case dbengine::ColumnType::Double:
        return regional::textoValor(valor);
    case dbengine::ColumnType::DateTime:
        // A Null date writes an empty field, without quotes.
        return valor.isNull() ? QString() : regional::formatDate(valor.toDateTime(), QStringLiteral("dd/mm/yyyy hh:mm:ss"));
    default:
        // Every other type, including texts and booleans, goes in quotes.
        return entreAspas(regional::textoValor(valor));
    }
}

void escreveAspas(ArquivoExportacao& arquivo, ado::Recordset& rs, const std::vector<ColunaExportacao>& colunas, bool aparar)
{
    QStringList campos;
    for (const auto& coluna : colunas)
        campos << entreAspas(coluna.rotulo);
    // The header is written even when the set has no rows, its columns in the vector's order.
    arquivo.linha(fnTextoExportacao(campos.join(u';')));
    // Starts from the first row wherever the cursor stood, and ends at eof.
    rs.moveFirst();
    while (!rs.eof()) {
        campos.clear();
        for (const auto& coluna : colunas) {
            const QString texto = textoCampo(rs, coluna);
            // Only data is trimmed; labels never are.
            campos << entreAspas(aparar ? regional::apara(texto) : texto);
        }
        arquivo.linha(fnTextoExportacao(campos.join(u';')));
        rs.moveNext();
    }
}

void escreveTipada(ArquivoExportacao& arquivo, ado::Recordset& rs, const std::vector<ColunaExportacao>& colunas)
{
    // The exported fields follow the result set's order; fields without a label stay out.
    std::vector<std::pair<int, const ColunaExportacao*>> exportados;
    // The outer loop over the result set's fields fixes the output order; the break keeps the
    // first column whose campo matches, ignoring case, and a column whose campo is not in the set
    // is dropped without notice.
    for (int i = 0; i < rs.fieldCount(); ++i)
        for (const auto& coluna : colunas)
            if (coluna.campo.compare(rs.fieldName(i), Qt::CaseInsensitive) == 0) {
                exportados.emplace_back(i, &coluna);
                break;
            }
    rs.moveFirst();
    bool primeira = true;
    QStringList campos;
    while (!rs.eof()) {
        // The header waits for the first row, so an empty set gives a file with no lines at all.
        if (primeira) {
            for (const auto& [indice, coluna] : exportados)
                campos << coluna->rotulo;
            arquivo.linha(fnTextoExportacao(campos.join(u';')));
            primeira = false;
        }
        campos.clear();
        for (const auto& [indice, coluna] : exportados)
            campos << campoTipado(rs, indice, *coluna);
        arquivo.linha(fnTextoExportacao(campos.join(u';')));
        rs.moveNext();
    }
}

void avisoArquivo(const QString& frase)
{
    // The two \r put a blank line between the cause and the notice.
    ui::msgBox(frase + QStringLiteral("\r\rArquivo não foi gerado!"), ui::Buttons::Ok, ui::Icon::Exclamation,
               QStringLiteral("Atenção"));
}

// `caminho`: the file the user chose, which a failure of another kind names with its cause.
[[noreturn]] void falhaAbertura(const userfile::Failure& falha, bool existia, const QString& caminho)
{
    const int codigo = falha.error();
    // existia splits permission errors: a refused file that already existed reads as in use or
    // write-protected (70), a refused new one as the folder refusing access (75).
    switch (codigo) {
    case ENOENT:
    case ENOTDIR:
        throw RunTimeError(kCaminhoInexistente, kOrigem, QStringLiteral("Path not found"));
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        if (existia)
            throw RunTimeError(kPermissaoNegada, kOrigem, QStringLiteral("Permission denied"));
        throw RunTimeError(kErroAcesso, kOrigem, QStringLiteral("Path/File access error"));
    case EISDIR:
        throw RunTimeError(kErroAcesso, kOrigem, QStringLiteral("Path/File access error"));
    case ENOSPC:
    case EDQUOT:
        throw falhaEscrita(codigo);
    default:
        // A FIFO that nobody reads (ENXIO), a device that refuses, a file of the database:
        // said with the file's name.
        throw RunTimeError(kErroDispositivo, kOrigem, QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, falha.cause()));
    }
}

[[noreturn]] void falhaArquivo(const userfile::Failure& falha, const QString& caminho)
{
    // Open and Replace concern a file that already existed, Create one that did not; falhaAbertura
    // never returns, so these cases do not fall through. Only Write reaches falhaEscrita.
    switch (falha.stage()) {
    case userfile::Failure::Stage::Open:
    case userfile::Failure::Stage::Replace: falhaAbertura(falha, true, caminho);
    case userfile::Failure::Stage::Create: falhaAbertura(falha, false, caminho);
    case userfile::Failure::Stage::Write: break;
    }
    throw falhaEscrita(falha.error());
}

// Turns userfile::Failure from the constructor into a numbered RunTimeError for
// ArquivoExportacao's member initializer.
std::unique_ptr<userfile::Replacement> abre(const QString& caminho)
{
    try {
        return std::make_unique<userfile::Replacement>(caminho);
    } catch (const userfile::Failure& falha) {
        falhaArquivo(falha, caminho);
    }
}

} // namespace

// Bytes below 0x80 are copied as they are; others go through report::toWinAnsi. A surrogate pair
// is consumed as one character, so only its high half reaches toWinAnsi and it yields one byte
// instead of two.
QByteArray fnTextoExportacao(QStringView texto)
{
    QByteArray bytes;
    // One byte per UTF-16 unit, the most the output can need.
    bytes.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c.unicode() < 0x80) {
            bytes += char(c.unicode());
            continue;
        }
        // A character beyond the first 65536 is two units of the text, and one "?".
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate())
            ++i;
        bytes += char(report::toWinAnsi(c));
    }
    return bytes;
}

// The file opens in the initializer list, so a failure throws before the object exists and its
// destructor never runs.
ArquivoExportacao::ArquivoExportacao(const QString& caminho, std::function<bool()> segue)
    : m_caminho(caminho)
    , m_arquivo(abre(caminho))
    , m_segue(std::move(segue))
{
}

ArquivoExportacao::~ArquivoExportacao() = default;

void ArquivoExportacao::linha(const QByteArray& bytes)
{
    // The cancel check comes before the write, so a cancel adds nothing more; without segue the
    // export cannot be cancelled.
    if (m_segue && !m_segue())
        throw RunTimeError(kCancelada, kOrigem, QStringLiteral("Operation canceled."));
    // A short write of either the text or the CR LF raises 57 or 61 from the file's current errno.
    if (m_arquivo->write(bytes) != bytes.size() || m_arquivo->write("\r\n", 2) != 2)
        throw falhaEscrita(m_arquivo->error());
}

void ArquivoExportacao::fecha()
{
    try {
        // A commit failure maps through the same stage and errno rules as the open.
        m_arquivo->commit();
    } catch (const userfile::Failure& falha) {
        falhaArquivo(falha, m_caminho);
    }
}

void sbExecutaExportacao(const QString& caminho, const std::function<void(ArquivoExportacao&)>& escreve)
{
    std::optional<RunTimeError> erro;
    bool cancelada = false;
    {
        ProgressoConsulta progresso(QStringLiteral("Exportação cancelada."), QStringLiteral("Exportando..."));
        try {
            // Each linha calls progresso.passo(); false stops the export with the cancel error.
            ArquivoExportacao arquivo(caminho, [&progresso] { return progresso.passo(); });
            escreve(arquivo);
            arquivo.fecha();
        } catch (const RunTimeError& e) {
            // Errors are kept, not shown, so no box appears while the progress window is up.
            erro = e;
        } catch (const std::exception& e) {
            // Any other standard exception (bad_alloc, for one) becomes 57 with its own message.
            erro = RunTimeError(kErroDispositivo, kOrigem, QString::fromLocal8Bit(e.what()));
        }
        // Read while the progress window still exists. A cancel is an error plus the cancel flag;
        // a set flag with no error counts as success.
        cancelada = erro && ProgressoConsulta::fnCancelado();
    }
    if (cancelada) {
        ui::msgBox(QStringLiteral("Exportação cancelada.\r\rArquivo não foi gerado!"), ui::Buttons::Ok, ui::Icon::Information);
        return;
    }
    if (!erro) {
        ui::msgBox(QStringLiteral("Exportação concluída!"), ui::Buttons::Ok, ui::Icon::Information,
                   QStringLiteral("Sucesso"));
        return;
    }
    // The file is closed and the pointer normal again before the outcome shows. Only the
    // file's own failures get the warnings; an error of a value (a lookup) is an error.
    switch (erro->source() == kOrigem ? erro->number() : 0) {
    case kPermissaoNegada: avisoArquivo(QStringLiteral("Arquivo está sendo usado.")); break;
    case kErroAcesso: avisoArquivo(QStringLiteral("Erro de acesso ao diretório\\arquivo.")); break;
    case kCaminhoInexistente: avisoArquivo(QStringLiteral("Diretório\\arquivo não disponível.")); break;
    // Also takes 57 and 61, and any 70, 75 or 76 from another source, since the test above turns
    // those into 0.
    default: sbMostraErro(FraseErro::Exportacao, *erro);
    }
}

void sbGravaArquivoExportacao(const QString& caminho, ado::Recordset& rs,
                              const std::vector<ColunaExportacao>& colunas, FormaExportacao forma)
{
    // Tipada never trims; AspasAparadas is the only form that does.
    sbExecutaExportacao(caminho, [&](ArquivoExportacao& arquivo) {
        if (forma == FormaExportacao::Tipada)
            escreveTipada(arquivo, rs, colunas);
        else
            escreveAspas(arquivo, rs, colunas, forma == FormaExportacao::AspasAparadas);
    });
}

void sbExportaLista(ado::Recordset& rs, const QString& nomeLista, const std::vector<ColunaExportacao>& colunas,
                    FormaExportacao forma)
{
    // A closed set or one with no rows stops before the dialog shows.
    if (!rs.isOpen() || rs.recordCount() == 0) {
        ui::msgBox(QStringLiteral("Não há nenhum registro selecionado!"), ui::Buttons::Ok, ui::Icon::Information);
        return;
    }
    // The path goes on as typed, not trimmed.
    if (fnPedeArquivoExportacao(nomeLista))
        sbGravaArquivoExportacao(gsArqExportacao, rs, colunas, forma);
}
