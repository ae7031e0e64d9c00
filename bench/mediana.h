#pragma once

#include <QList>
#include <algorithm>

// The middle value of a benchmark's rounds: one slow round (a flush, another
// process) does not move it.
inline double mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
