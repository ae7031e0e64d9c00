// The reference for the start-up figure: a bare Qt window, from process start
// until it is shown.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget janela;
    janela.resize(415, 284);
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, &app, [&] {
        if (janela.isVisible())
            QTimer::singleShot(0, &app, [&app] { app.exit(0); });
    });
    vigia.start(1);
    janela.show();
    return app.exec();
}
