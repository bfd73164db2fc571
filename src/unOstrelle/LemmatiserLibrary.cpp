// The default lemmatiser: the three entry points of libMyDLL.so. Kept in its own object file so
// that programs which hand the engine another lemmatiser need not link the library.
#include "MyDLL/MyDLL.h"
#include "unOstrelle/Lemmatiser.h"

TLemmatiser TLemmatiser::Library()
{
    return TLemmatiser{LoadArrays, DeInflection, FreeArrays};
}
