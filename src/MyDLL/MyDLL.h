/* libMyDLL.so: the English lemmatiser. Gives the base form of a lower-cased word.
 * Its entry points have C linkage; nothing else is exported. The base-form table lies beside the
 * library file. The tables are loaded once per process and shared: LoadArrays and FreeArrays are
 * counted, so several users (engines, threads) may hold them at once, and DeInflection may be
 * called from several threads while they are loaded. */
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

/* Whether the base-form table can be loaded: NULL when it can (or is loaded), otherwise the message
 * naming the file and the reason, valid until the next call. A program calls it before LoadArrays to
 * report a missing or damaged table in its own way; the table it loaded is kept for the next
 * LoadArrays, which then does not read the file again, but serves no DeInflection before that. */
MYDLL_API const char *CheckArrays(void);
/* Loads the base-form tables into memory unless another user holds them already; counted, so every
 * call is balanced by one FreeArrays. A table that cannot be loaded ends the process with a message. */
MYDLL_API void LoadArrays(void);
/* Writes the base form of `word` into `result` (68 bytes): one length byte n, then n characters, n <= 67. */
MYDLL_API void DeInflection(const char *word, unsigned char *result);
/* Releases one user's hold; the tables are freed when the last hold is released. A call without a
 * hold does nothing. */
MYDLL_API void FreeArrays(void);

#ifdef __cplusplus
}
#endif

#endif
