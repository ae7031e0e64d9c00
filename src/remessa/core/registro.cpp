#include "remessa/core/registro.h"

#include "app/core/erro.h"
#include "funcoes/textos.h"
#include "remessa/core/texto_do_arquivo.h"

namespace Remessa {
qint64 MaiorNumero(int largura)
{
    qint64 maior = 1;
    for (int i = 0; i < largura; ++i)
        maior *= 10;
    return maior - 1;
}

Registro::Registro(const Layout &layout) : layout_(&layout), valores_(layout.quantidade()) {}

std::optional<qint64> Registro::numero(int campo) const
{
    const QVariant &v = valores_[campo];
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

QString Registro::texto(int campo) const
{
    return valores_[campo].toString();
}

void Registro::setNumero(int campo, qint64 valor)
{
    const CampoLayout &c = layout_->campos[campo];
    if (valor < 0 || valor > MaiorNumero(c.largura)) {
        throw Erro(QStringLiteral("O valor %1 não cabe no campo %2 (%3 dígitos) do registro de %4 "
                                  "do arquivo de remessa.")
                       .arg(valor)
                       .arg(QLatin1StringView(c.nome))
                       .arg(c.largura)
                       .arg(QString::fromUtf8(layout_->descricao)));
    }
    valores_[campo] = valor;
}

void Registro::setTexto(int campo, const QString &valor)
{
    valores_[campo] = TextoDoArquivo(valor, layout_->campos[campo].largura);
}

void Registro::setValor(int campo, const QVariant &valor)
{
    if (valor.isNull()) {
        valores_[campo] = QVariant();
        return;
    }
    const CampoLayout &c = layout_->campos[campo];
    const QString nome = QLatin1StringView(c.nome);
    if (c.tipo == Tipo::A) {
        if (valor.typeId() != QMetaType::QString)
            throw Erro(QStringLiteral("O campo %1 deveria conter um texto.").arg(nome));
        const QString texto = valor.toString();
        if (Funcoes::CortarTexto(texto, c.largura) != texto)
            throw Erro(QStringLiteral("O texto do campo %1 passa de %2 caracteres.").arg(nome).arg(c.largura));
        setTexto(campo, texto);
        return;
    }
    if (valor.typeId() != QMetaType::LongLong && valor.typeId() != QMetaType::Int)
        throw Erro(QStringLiteral("O campo %1 deveria conter um número inteiro.").arg(nome));
    setNumero(campo, valor.toLongLong());
}

bool Registro::operator==(const Registro &outro) const
{
    return layout_ == outro.layout_ && valores_ == outro.valores_;
}

} // namespace Remessa
