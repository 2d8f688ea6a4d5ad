// The start-up baseline: a bare Qt window with the controls of Tabulo1's window at the same places
// (twips / 15), in stock widgets and the toolkit's own font and colours, and nothing of the run time.
// Usage: tabulo_baseline [WIDTHxHEIGHT]: another client size, to tell a bigger window's cost apart.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <initializer_list>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    QSize size(371, 349);
    if (argc > 1) {
        const QStringList parts = QString::fromLocal8Bit(argv[1]).split(QLatin1Char('x'));
        if (parts.size() == 2)
            size = QSize(parts[0].toInt(), parts[1].toInt()).expandedTo(size);
    }
    window.setFixedSize(size);

    // clang-format off
    auto* generate  = new QPushButton(QStringLiteral("Generate Array"), &window);  generate->setGeometry(136, 16, 97, 33);
    auto* exit      = new QPushButton(QStringLiteral("Exit"), &window);            exit->setGeometry(320, 304, 41, 25);
    auto* dupArr    = new QListWidget(&window);                                    dupArr->setGeometry(248, 64, 81, 173);
    auto* orgArr    = new QListWidget(&window);                                    orgArr->setGeometry(40, 64, 81, 173);
    auto* search    = new QLineEdit(&window);                                      search->setGeometry(208, 248, 81, 33);
    auto* cmdSearch = new QPushButton(QStringLiteral("Search"), &window);          cmdSearch->setGeometry(88, 248, 81, 33);
    auto* duplicate = new QPushButton(QStringLiteral("Duplicate Array"), &window); duplicate->setGeometry(136, 88, 97, 41);
    auto* lblOrg    = new QLabel(QStringLiteral("Original Array"), &window);       lblOrg->setGeometry(40, 16, 81, 33);
    auto* lblDup    = new QLabel(QStringLiteral("Duplicate Array"), &window);      lblDup->setGeometry(248, 16, 81, 33);
    auto* message   = new QLabel(&window);                                         message->setGeometry(88, 296, 217, 33);
    // clang-format on
    for (QWidget* off : std::initializer_list<QWidget*>{orgArr, search, cmdSearch, duplicate})
        off->setEnabled(false);
    for (QLabel* label : {lblOrg, lblDup, message})
        label->setWordWrap(true);
    QObject::connect(exit, &QPushButton::clicked, &app, &QApplication::quit);
    dupArr->setFocus();
    (void)generate;

    window.show();
    return QApplication::exec();
}
