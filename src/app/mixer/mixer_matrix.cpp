/*
 * Builds the mixer as a column: a heading strip, then one MixerRow per send, all sharing the
 * matrix's MixerState and timing. The heading paints on demand, asking the matrix for the names
 * and for the horizontal centres of the first row's cells, so its labels follow the cells' real
 * geometry. setClock passes one clock to every row.
 */
#include "mixer_matrix.h"

#include "controls/app_fonts.h"
#include "controls/theme_palette.h"
#include "mixer/mixer_state.h"
#include "mixer_cell.h"
#include "mixer_row.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kHeadingHeightPx = 24;
constexpr qreal kHeadingTextPx = 14;

} // namespace

// The source names, each centred over its column of cells (read from the first row's cells, so
// they stay aligned whatever the panels' padding).
class MixerMatrix::Heading : public QWidget {
public:
    explicit Heading(MixerMatrix *matrix) : QWidget(matrix), _matrix(matrix) { setFixedHeight(kHeadingHeightPx); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(app_fonts::ui(kHeadingTextPx, QFont::Bold));
        painter.setPen(theme::mixer::heading);
        const QStringList names = _matrix->headings();
        const auto centres = _matrix->headingCentres();
        // Each label is centred in a box one cell wide and elided to it, using the first cell's
        // width for every column.
        const qreal column = _matrix->row(1)->cell(1)->width();
        for (int i = 0; i < names.size(); ++i) {
            // Centres are in the matrix's coordinates; subtracting the heading's own left edge
            // puts them in the heading's.
            const qreal x = centres[std::size_t(i)] - x0();
            painter.drawText(QRectF(x - column / 2, 0, column, height()), Qt::AlignCenter,
                             painter.fontMetrics().elidedText(names[i], Qt::ElideRight, int(column)));
        }
    }

private:
    qreal x0() const { return geometry().left(); }

    MixerMatrix *_matrix;
};

MixerMatrix::MixerMatrix(MixerTiming timing, QWidget *parent)
    : QWidget(parent), _state(new MixerState(this)), _heading(new Heading(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(_heading);
    // Row n is stored at _rows[n - 1], the index row() reads.
    for (int send = 1; send <= mixer_protocol::kSendCount; ++send) {
        _rows[std::size_t(send - 1)] = new MixerRow(send, *_state, timing);
        layout->addWidget(_rows[std::size_t(send - 1)]);
    }
}

QStringList MixerMatrix::headings() const
{
    return {QStringLiteral("Send 1"), QStringLiteral("Send 2"), QStringLiteral("Send 3"), QStringLiteral("Return")};
}

std::array<qreal, 4> MixerMatrix::headingCentres() const
{
    std::array<qreal, 4> centres{};
    for (int source = 1; source <= 4; ++source) {
        const MixerCell *cell = row(1)->cell(source);
        // Maps the cell's top-centre into the matrix through the row and its panel, so any padding
        // between them is counted.
        centres[std::size_t(source - 1)] = cell->mapTo(this, QPointF(cell->width() / 2.0, 0)).x();
    }
    return centres;
}

void MixerMatrix::setClock(const MixerClock &clock)
{
    for (MixerRow *r : _rows)
        r->setClock(clock);
}
