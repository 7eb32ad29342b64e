// The data grid's figure:
//   grid_bind  binding the data grid to a 1,000,000-row recordset and painting its first
//              screen offscreen, against the same with a 1,000-row recordset (goal <= 2):
//              the grid reads only the cells it shows, so the row count must not matter.

#include "Figure.h"

#include "platform/ado/Recordset.h"
#include "shell/widgets/GradeDados.h"

#include <QDateTime>
#include <QImage>
#include <memory>

namespace {

constexpr int kRounds = 7;

ado::RecordsetPtr movimentos(int linhas)
{
    auto rs = std::make_shared<dbengine::ResultSet>(std::vector<dbengine::Column>{
        {QStringLiteral("Mov_Id"), dbengine::ColumnType::Integer},
        {QStringLiteral("Adm_Nome_Administradora"), dbengine::ColumnType::Text},
        {QStringLiteral("Loj_Nome_Loja"), dbengine::ColumnType::Text},
        {QStringLiteral("Mov_Data"), dbengine::ColumnType::DateTime},
        {QStringLiteral("Mov_Valor"), dbengine::ColumnType::Double},
        {QStringLiteral("Mov_Status"), dbengine::ColumnType::Text},
    });
    rs->reserve(linhas);
    const QDateTime inicio(QDate(2024, 1, 1), QTime(8, 0));
    for (int i = 0; i < linhas; ++i)
        rs->appendRow({qlonglong(i + 1), QStringLiteral("Administradora %1").arg(i % 40),
                       QStringLiteral("Loja %1").arg(i % 300), inicio.addSecs(qint64(i) * 37), (i % 100000) / 100.0,
                       i % 3 ? QVariant(QStringLiteral("OK")) : QVariant()});
    return std::make_shared<ado::Recordset>(std::move(rs));
}

const std::vector<ColunaGrade> kColunas = {
    {QStringLiteral("Código"), QStringLiteral("Mov_Id")},
    {QStringLiteral("Administradora"), QStringLiteral("Adm_Nome_Administradora")},
    {QStringLiteral("Loja"), QStringLiteral("Loj_Nome_Loja")},
    {QStringLiteral("Data"), QStringLiteral("Mov_Data"), QStringLiteral("dd/mm/yyyy hh:mm:ss")},
    {QStringLiteral("Valor"), QStringLiteral("Mov_Valor"), QStringLiteral("\"R$ \"#.##0,00")},
    {QStringLiteral("Status"), QStringLiteral("Mov_Status")},
};

// What a list form does when it opens: binds its grid and shows the first screen.
void vincularEPintar(const ado::RecordsetPtr& rs)
{
    GradeDados grade;
    grade.resize(1024, 700);
    grade.setDataSource(rs, kColunas);
    QImage tela(grade.size(), QImage::Format_ARGB32_Premultiplied);
    grade.render(&tela);
}

const FigureRegistration registration("grid_bind", [] {
    const ado::RecordsetPtr grande = movimentos(1000000);
    const ado::RecordsetPtr pequeno = movimentos(1000);
    const Timings t = bestOfBoth(kRounds, [&] { vincularEPintar(grande); }, [&] { vincularEPintar(pequeno); });
    benchNote(QStringLiteral("grid on 1,000,000 rows %1 ms, on 1,000 rows %2 ms")
                  .arg(t.ours * 1000, 0, 'f', 2)
                  .arg(t.baseline * 1000, 0, 'f', 2));
    return FigureResult{t.ratio(), 2};
});

} // namespace
