#pragma once

/*
 * libSpellKey.so: the pinyin / wubi codes of a Chinese text, used to fill the quick-search
 * codes of goods and suppliers while a name is typed.
 *
 * buffer   a length-prefixed GBK string: buffer[0] holds the length n (0-255), buffer[1..n]
 *          the text. Read as the input and overwritten with the result, so it must hold
 *          256 bytes.
 * capacity the largest length the result may take in the buffer (callers pass 255).
 * mode     1 wubi initials, 2 whole wubi codes each followed by a blank,
 *          3 pinyin initials, 4 whole pinyin syllables each followed by a blank.
 *
 * ASCII bytes add nothing; a character missing from the table adds nothing; the result
 * is cut at 255 bytes and then at capacity.
 *
 * Returns 1 on success. Returns 0, leaving the buffer as it was, for a mode outside 1-4, a
 * null buffer, or a code table that can be neither found nor written in the cache folder
 * ($SPELLKEY_CACHE_DIR, else $XDG_CACHE_HOME/quillmart, else ~/.cache/quillmart).
 *
 * Safe to call from several threads; calls run one at a time.
 */

#if defined(__GNUC__)
#define SPELLKEY_EXPORT __attribute__((visibility("default")))
#else
#define SPELLKEY_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

SPELLKEY_EXPORT int getbm(unsigned char* buffer, int capacity, int mode);

#ifdef __cplusplus
}
#endif
