#!/usr/bin/env python3
"""Writes the interface style sheets of src/shell/styles/ from the table below.

Each style is a palette and a shape: "flat" (solid, square), "rounded", "gradient" (shaded
buttons, tabs and headers) or "outline" (light buttons drawn by a coloured border). Colours
are written as #rrggbb only, so that the program can shift their hue. Run it again after
changing the table; the sheets are kept in the repository and compiled into the program.
"""
import colorsys
import pathlib

# file, title, shape, window, panel (inputs, grids), text, accent, accent text, header
STYLES = [
    ("style01", "湖蓝", "gradient", "#e8f1fb", "#ffffff", "#102a43", "#2f80d1", "#ffffff", "#cfe2f6"),
    ("style02", "翡翠", "rounded", "#e9f5ec", "#ffffff", "#12351f", "#2e9a52", "#ffffff", "#cdebd6"),
    ("style03", "朱红", "flat", "#fbeeee", "#ffffff", "#3b0d0d", "#c0392b", "#ffffff", "#f3d2cf"),
    ("style04", "琥珀", "gradient", "#fdf3e4", "#fffdf8", "#3d2604", "#e08a12", "#ffffff", "#f8dfb8"),
    ("style05", "紫罗兰", "rounded", "#f2ecfa", "#ffffff", "#2a1846", "#7b4bc4", "#ffffff", "#ded0f2"),
    ("style06", "石墨", "flat", "#2b2d31", "#1f2023", "#e6e6e6", "#4c8dd6", "#ffffff", "#3a3d42"),
    ("style07", "海洋", "outline", "#e6f4f4", "#ffffff", "#0b3535", "#16897f", "#ffffff", "#c7e6e3"),
    ("style08", "樱花", "rounded", "#fdf0f4", "#ffffff", "#4a1a2c", "#d45d87", "#ffffff", "#f7d5e1"),
    ("style09", "橄榄", "gradient", "#f1f2e4", "#fdfdf6", "#2c3010", "#7d8a25", "#ffffff", "#dde1bb"),
    ("style10", "午夜", "gradient", "#1b2333", "#121826", "#e8ecf4", "#d4a73a", "#1b2333", "#283349"),
    ("style11", "青石", "flat", "#e7ebef", "#fbfcfd", "#1d2731", "#4f6d8a", "#ffffff", "#cfd8e1"),
    ("style13", "沙丘", "outline", "#f5efe3", "#fffcf6", "#3a2e1a", "#a87b3c", "#ffffff", "#e8dcc4"),
    ("style14", "薄荷", "rounded", "#e8f8f3", "#ffffff", "#0f3b30", "#22a884", "#ffffff", "#c6ede1"),
    ("style15", "银灰", "gradient", "#e4e4e4", "#ffffff", "#111111", "#5a6b7d", "#ffffff", "#d0d0d0"),
    ("style16", "墨白", "flat", "#ffffff", "#ffffff", "#000000", "#000000", "#ffffff", "#e6e6e6"),
    ("style17", "咖啡", "rounded", "#2e241e", "#241c17", "#f0e6dc", "#c8864b", "#1e1612", "#3d3028"),
    ("style18", "天青", "outline", "#eaf7fc", "#ffffff", "#0c3446", "#1a9bd0", "#ffffff", "#cbeaf6"),
    ("style19", "薰衣草", "gradient", "#f1f0fb", "#ffffff", "#24224a", "#6c68c9", "#ffffff", "#d9d7f3"),
    ("style20", "森林", "flat", "#1f2a22", "#17201a", "#e3eee5", "#5fae6e", "#0f1711", "#2b3a2f"),
    ("default", "经典", "flat", "#f0f0f0", "#ffffff", "#000000", "#3874c8", "#ffffff", "#dcdcdc"),
]


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) / 255 for i in (1, 3, 5))


def hexed(r, g, b):
    return "#%02x%02x%02x" % tuple(round(max(0, min(1, c)) * 255) for c in (r, g, b))


def mix(a, b, t):
    ra, rb = rgb(a), rgb(b)
    return hexed(*(x + (y - x) * t for x, y in zip(ra, rb)))


def lighter(c, t):
    return mix(c, "#ffffff", t)


def darker(c, t):
    return mix(c, "#000000", t)


def is_dark(c):
    return colorsys.rgb_to_hls(*rgb(c))[1] < 0.45


def sheet(file, title, shape, window, panel, text, accent, accent_text, header):
    dark = is_dark(window)
    border = mix(window, text, 0.35 if dark else 0.3)
    soft = mix(window, text, 0.12)
    muted = mix(text, window, 0.5)
    hover = mix(accent, window, 0.75)
    selection = mix(accent, panel, 0.25) if not dark else mix(accent, panel, 0.35)
    radius = {"rounded": 6, "gradient": 3, "outline": 4, "flat": 0}[shape]
    small = max(0, radius - 2)

    if shape == "gradient":
        top, bottom = lighter(header, 0.55), darker(header, 0.06)
        button = f"qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 {top}, stop:1 {bottom})"
        button_hover = f"qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 {lighter(hover, 0.4)}, stop:1 {hover})"
        header_bg = button
        tab_selected = f"qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 {lighter(accent, 0.25)}, stop:1 {accent})"
        tab_selected_text = accent_text
        default_button = tab_selected
        default_text = accent_text
        button_text = text
        button_border = border
    elif shape == "outline":
        button = panel
        button_hover = hover
        header_bg = header
        tab_selected = panel
        tab_selected_text = accent
        default_button = accent
        default_text = accent_text
        button_text = accent
        button_border = accent
    elif shape == "rounded":
        button = accent
        button_hover = lighter(accent, 0.18)
        header_bg = header
        tab_selected = accent
        tab_selected_text = accent_text
        default_button = darker(accent, 0.15)
        default_text = accent_text
        button_text = accent_text
        button_border = darker(accent, 0.1)
    else:  # flat
        button = header
        button_hover = hover
        header_bg = header
        tab_selected = accent
        tab_selected_text = accent_text
        default_button = accent
        default_text = accent_text
        button_text = text
        button_border = border

    pressed = darker(accent, 0.2)
    disabled_bg = mix(window, panel, 0.5)
    grid_line = mix(panel, text, 0.22)
    alternate = mix(panel, header, 0.35)
    menu_bar = header if not dark else darker(window, 0.25)
    status = header if shape != "outline" else accent
    status_text = text if shape != "outline" else accent_text
    tooltip = accent
    # Light enough under the text colour in every style (the ink style's accent is black).
    chunk = mix(accent, panel, 0.35 if dark else 0.45)
    tooltip_text = accent_text

    palette = (
        f"Window {window}, WindowText {text}, Base {panel}, AlternateBase {alternate}, "
        f"Text {text}, Button {header}, ButtonText {text}, Highlight {selection}, "
        f"HighlightedText {accent_text if not dark else '#ffffff'}, ToolTipBase {tooltip}, "
        f"ToolTipText {tooltip_text}, PlaceholderText {muted}, Link {accent}, "
        f"Light {lighter(header, 0.5)}, Midlight {lighter(header, 0.25)}, Mid {border}, "
        f"Dark {darker(header, 0.35)}, Shadow {darker(window, 0.6)}"
    )

    return f"""/* {title} ({shape}); written by scripts/make-style-sheets.py
   palette: {palette} */

QWidget {{
    color: {text};
    background-color: {window};
    selection-background-color: {selection};
    selection-color: {accent_text if not dark else '#ffffff'};
}}
QWidget:disabled {{ color: {muted}; }}

QMainWindow, QDialog {{ background-color: {window}; }}
QLabel, QCheckBox, QRadioButton {{ background-color: transparent; }}

QToolTip {{
    color: {tooltip_text};
    background-color: {tooltip};
    border: 1px solid {darker(accent, 0.25)};
    padding: 3px;
}}

QPushButton {{
    color: {button_text};
    background: {button};
    border: 1px solid {button_border};
    border-radius: {radius}px;
    padding: 4px 14px;
    min-height: 18px;
}}
QPushButton:hover {{ background: {button_hover}; color: {text if shape != 'rounded' else accent_text}; }}
QPushButton:pressed {{ background: {pressed}; color: {accent_text}; }}
QPushButton:default {{ background: {default_button}; color: {default_text}; border-color: {darker(accent, 0.25)}; }}
QPushButton:disabled {{ background: {disabled_bg}; color: {muted}; border-color: {soft}; }}

QToolButton {{
    background: transparent;
    border: 1px solid transparent;
    border-radius: {small}px;
    padding: 3px;
}}
QToolButton:hover {{ background: {hover}; border-color: {accent}; }}
QToolButton:pressed, QToolButton:checked {{ background: {selection}; border-color: {pressed}; }}
/* A button with a drop-down part (检查): room for the arrow beside the caption. */
QToolButton[popupMode="1"] {{ padding-right: 14px; }}
QToolButton::menu-button {{ background: transparent; border: none; width: 12px; }}

QMenuBar {{
    background: {menu_bar};
    border-bottom: 1px solid {border};
}}
QMenuBar::item {{ background: transparent; padding: 4px 10px; }}
QMenuBar::item:selected {{ background: {accent}; color: {accent_text}; border-radius: {small}px; }}
QMenu {{
    background-color: {panel};
    border: 1px solid {border};
    padding: 3px;
}}
QMenu::item {{ padding: 4px 24px 4px 20px; border-radius: {small}px; }}
QMenu::item:selected {{ background-color: {accent}; color: {accent_text}; }}
QMenu::item:disabled {{ color: {muted}; }}
QMenu::separator {{ height: 1px; background: {soft}; margin: 3px 6px; }}

QToolBar {{
    background: {menu_bar};
    border: none;
    border-bottom: 1px solid {border};
    spacing: 3px;
    padding: 2px;
}}
QStatusBar {{ background: {status}; color: {status_text}; border-top: 1px solid {border}; }}
QStatusBar QLabel {{ color: {status_text}; }}

QTabWidget::pane {{
    background: {panel};
    border: 1px solid {border};
    border-radius: {small}px;
    top: -1px;
}}
QTabBar::tab {{
    background: {header_bg};
    color: {text};
    border: 1px solid {border};
    border-bottom: none;
    border-top-left-radius: {radius}px;
    border-top-right-radius: {radius}px;
    padding: 5px 14px;
    margin-right: 2px;
}}
QTabBar::tab:hover {{ background: {hover}; }}
QTabBar::tab:selected {{ background: {tab_selected}; color: {tab_selected_text}; font-weight: bold; }}

QGroupBox {{
    border: 1px solid {border};
    border-radius: {radius}px;
    margin-top: 10px;
    padding-top: 6px;
    background-color: transparent;
}}
QGroupBox::title {{
    subcontrol-origin: margin;
    left: 8px;
    padding: 0 4px;
    color: {accent if not dark else lighter(accent, 0.3)};
}}

QLineEdit, QTextEdit, QPlainTextEdit, QSpinBox, QComboBox, QDateEdit {{
    background-color: {panel};
    color: {text};
    border: 1px solid {border};
    border-radius: {small}px;
    padding: 2px 4px;
}}
QLineEdit:focus, QTextEdit:focus, QSpinBox:focus, QComboBox:focus {{ border-color: {accent}; }}
QComboBox QAbstractItemView {{
    background-color: {panel};
    border: 1px solid {border};
    padding: 2px 0;
    outline: 0;
    selection-background-color: {accent};
    selection-color: {accent_text};
}}
/* Rows of a drop-down list with room around their text (the first one is not cut). */
QComboBox QAbstractItemView::item {{ min-height: 20px; padding: 0 4px; }}

QCheckBox::indicator, QRadioButton::indicator {{
    width: 12px;
    height: 12px;
    border: 1px solid {border};
    background: {panel};
}}
QCheckBox::indicator {{ border-radius: {min(small, 3)}px; }}
QRadioButton::indicator {{ border-radius: 7px; }}
QCheckBox::indicator:hover, QRadioButton::indicator:hover {{ border-color: {accent}; }}
QCheckBox::indicator:checked, QRadioButton::indicator:checked {{
    background: {accent};
    border: 1px solid {darker(accent, 0.3)};
}}

QTableView, QTableWidget, QListView, QListWidget, QTreeView {{
    background-color: {panel};
    alternate-background-color: {alternate};
    color: {text};
    gridline-color: {grid_line};
    border: 1px solid {border};
    selection-background-color: {selection};
}}
QTableView::item:selected, QListView::item:selected {{ background: {selection}; color: {accent_text if not dark else '#ffffff'}; }}
QHeaderView::section {{
    background: {header_bg};
    color: {text};
    border: none;
    border-right: 1px solid {border};
    border-bottom: 1px solid {border};
    padding: 3px 6px;
}}
QTableCornerButton::section {{ background: {header_bg}; border: 1px solid {border}; }}

QScrollBar:vertical, QScrollBar:horizontal {{ background: {window}; border: none; margin: 0; }}
QScrollBar:vertical {{ width: 12px; }}
QScrollBar:horizontal {{ height: 12px; }}
QScrollBar::handle {{ background: {mix(window, accent, 0.45)}; border-radius: {min(radius, 5)}px; min-height: 20px; min-width: 20px; margin: 2px; }}
QScrollBar::handle:hover {{ background: {accent}; }}
QScrollBar::add-line, QScrollBar::sub-line {{ width: 0; height: 0; }}
QScrollBar::add-page, QScrollBar::sub-page {{ background: none; }}

QProgressBar {{
    color: {text};
    background: {panel};
    border: 1px solid {border};
    border-radius: {small}px;
    text-align: center;
}}
QProgressBar::chunk {{ background: {chunk}; border-radius: {small}px; }}
"""


def main():
    folder = pathlib.Path(__file__).resolve().parent.parent / "src" / "shell" / "styles"
    folder.mkdir(parents=True, exist_ok=True)
    for style in STYLES:
        (folder / f"{style[0]}.qss").write_text(sheet(*style), encoding="utf-8")


if __name__ == "__main__":
    main()
