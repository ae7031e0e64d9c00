#pragma once

#include "help/core/modelo_dos_manuais.h"

#include <QDialog>
#include <QPointer>

class ReprodutorDeVideo;
struct Ambiente;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;


// "Manual online": the videos of the manual listed from the server, searched
// by subject or keyword, and played in an embedded browser or the system's.
class Tfrmmanuaison : public QDialog {
    Q_OBJECT

public:
    explicit Tfrmmanuaison(Ambiente &ambiente, QWidget *parent = nullptr);
    ~Tfrmmanuaison() override;

    const ModeloDosManuais &modelo() const { return modelo_; }
    // The embedded player; null until a video was first viewed, or when it
    // could not start.
    ReprodutorDeVideo *reprodutor() const;
    bool mostrandoVideo() const;

    // "Pesquisar por assunto", "Pesquisar por palavras chave" / "Cancelar busca",
    // "Visualizar vídeo de manual", "Abrir no navegador", "Copiar Link", "Voltar a pesquisa"
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button7Click();

signals:
    // The rows were read from the server (again, after a keyword search).
    void manuaisLidos();

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void ler(const std::optional<QString> &palavra, const QString &posicionarEm);
    void posicionar(qsizetype linha);
    const Manual *atual() const;
    // The current row's addresses; nullopt, having said why, when it has none.
    std::optional<Manuais::EnderecoDoVideo> endereco();
    // False, having played the video in the system's browser, when the
    // embedded player cannot be had.
    bool criarReprodutor();
    void abrirNoSistema(const QString &endereco);

    Ambiente &ambiente_;
    ModeloDosManuais modelo_;
    QStackedWidget *vistas_;
    QLineEdit *busca_;
    QTableView *grade_;
    QPushButton *porPalavra_;
    QWidget *paginaDoVideo_;
    // The player's widget, which tells whether it is still there, and the
    // player itself (the same object).
    QPointer<QWidget> reprodutor_;
    ReprodutorDeVideo *interfaceDoReprodutor_ = nullptr;
    bool semReprodutor_ = false;
    bool filtrado_ = false;
    bool mostrado_ = false;
};
