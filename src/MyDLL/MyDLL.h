/* libMyDLL.so: the English lemmatiser. Gives the base form of a lower-cased word.
 * Its three entry points have C linkage; nothing else is exported. */
#ifndef MYDLL_H
#define MYDLL_H

#if defined(MYDLL_BUILDING)
#define MYDLL_API __attribute__((visibility("default")))
#else
#define MYDLL_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Loads the base-form tables into memory; may be called again before FreeArrays. */
MYDLL_API void LoadArrays(void);
/* Writes the base form of `word` into `result` (68 bytes): one length byte n, then n characters, n <= 67. */
MYDLL_API void DeInflection(const char *word, unsigned char *result);
/* Releases the tables. */
MYDLL_API void FreeArrays(void);

#ifdef __cplusplus
}
#endif

#endif
