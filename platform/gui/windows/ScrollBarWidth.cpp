#include "ScrollBarWidth.h"

#include <cmath>
#include <QProxyStyle>
#include <QScrollBar>
#include <QWidget>
#include <windows.h>

namespace {

// Qt's Windows styles take a scroll bar's width from the system at 96 dpi and leave the rest
// to Qt's own scaling, which the forms turn off; Windows makes it wider at a higher density.
class ScrollBarsAtDensity : public QProxyStyle {
public:
    explicit ScrollBarsAtDensity(int width) : width_(width) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_ScrollBarExtent) {
            return width_;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int width_;
};

} // namespace

void SizeScrollBars(QWidget& form, const Density& density) {
    const auto dpi = static_cast<UINT>(std::lround(density.screen));
    // A child of the form, so it outlives the scroll bars, which the form deletes first.
    auto* style = new ScrollBarsAtDensity(GetSystemMetricsForDpi(SM_CXVSCROLL, dpi));
    style->setParent(&form);
    for (QScrollBar* bar : form.findChildren<QScrollBar*>()) {
        bar->setStyle(style);
    }
}
