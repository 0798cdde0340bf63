/* The engine's one entry point. The host places NAMES.DAT in the current working directory
   and calls VGO once per analysis; the return value is the run's end code. */
#ifndef VGO_H
#define VGO_H

#if defined(__GNUC__)
#define VGO_API __attribute__((visibility("default")))
#else
#define VGO_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* 0 normal end; 100 + n input error n; 200 + n runtime error n; 228, 99, 229 values that are
   not numbers; 123 input error 23; 999 internal inconsistency; -c one warning code c; -300
   several warning codes. */
VGO_API int VGO(void);

#ifdef __cplusplus
}
#endif

#endif
