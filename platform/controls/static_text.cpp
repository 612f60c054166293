// Statics: text labels ("&x" underlines the mnemonic unless ss::noPrefix), icons drawn
// from the module's resources, and owner-painted surfaces the program draws on itself.
#include "platform/controls/control_base.h"

#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/window.h"

#include <QLabel>

namespace plat {
namespace {

// The type, fixed at construction, decides who draws: a QLabel for text, paintIcon for icons, and
// no view at all for owner-painted surfaces. m_label is therefore null for the last two, and
// m_icon matters only to icons.
class Static : public Control {
public:
    explicit Static(Hwnd hwnd) : Control(hwnd), m_type(classStyle() & ss::typeMask) {
        if (m_type == ss::icon) {
            // For an icon static the window text is not shown; it names the icon to load.
            m_icon = loadIconByName(getWindowInstance(hwnd), windowTextOf(hwnd).c_str());
        } else if (m_type != ss::ownerPainted) {
            m_label = new QLabel;
            // The label reads its text as markup, which is why showText escapes plain text before
            // setting it.
            m_label->setTextFormat(Qt::RichText);
            m_label->setWordWrap(true);
            m_label->setAlignment(Qt::AlignTop | ((m_type == ss::center) ? Qt::AlignHCenter : Qt::AlignLeft));
            adopt(m_label);
            showText();
        }
    }

    unsigned dialogCode() const override { return dlgc::staticText; }

    LResult handle(uint16_t message, WParam wParam, LParam lParam) override {
        switch (message) {
        case wm::setText:
            // The text must be stored first, since showText reads it back from the window rather
            // than from lParam.
            defWindowProc(hwnd(), message, wParam, lParam);
            showText();
            return 1;
        case wm::paint:
            if (m_type == ss::icon) {
                return paintIcon();
            }
            break;
        case stm::getIcon: return LResult(m_icon);
        case stm::setIcon: return setIcon(HIcon(wParam));
        default: break;
        }
        return Control::handle(message, wParam, lParam);
    }

private:
    void showText() {
        // Icon and owner-painted statics get here through wm::setText without a label; the
        // QPointer is also null once Qt has destroyed the label.
        if (!m_label) {
            return;
        }
        std::string text = windowTextOf(hwnd());
        m_label->setText((classStyle() & ss::noPrefix) ? displayText(text).toHtmlEscaped() : mnemonicLabel(text));
    }

    LResult paintIcon() {
        PaintInfo info;
        HDc dc = beginPaint(hwnd(), info);
        // The whole area is filled before drawing, so nothing of an earlier icon remains when the
        // new one is smaller or None.
        fillRect(dc, getClientRect(hwnd()), dialogFaceBrush());
        if (m_icon != HIcon::None) {
            drawIcon(dc, 0, 0, m_icon);
        }
        endPaint(hwnd(), info);
        return 0;
    }

    // Hands the previous icon back to the caller; neither icon is freed here.
    LResult setIcon(HIcon icon) {
        HIcon old = m_icon;
        m_icon = icon;
        invalidateRect(hwnd(), nullptr, true);
        return LResult(old);
    }

    uint32_t m_type;
    QPointer<QLabel> m_label;
    HIcon m_icon = HIcon::None;
};

} // namespace

Control* makeStatic(Hwnd hwnd) { return new Static(hwnd); }

} // namespace plat
