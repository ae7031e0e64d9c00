// The reference for the start-up figure: a bare Qt window, from process start
// until it has been painted, told by one line on the standard output as the
// program's own start-up measure does.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class JanelaVazia : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        if (pintada_)
            return;
        pintada_ = true;
        QTimer::singleShot(0, this, [] {
            std::printf("janela\n");
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, [] { qApp->exit(0); });
        });
    }

private:
    bool pintada_ = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    JanelaVazia janela;
    janela.resize(415, 284);
    janela.show();
    return app.exec();
}
