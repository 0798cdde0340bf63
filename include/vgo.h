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

/* The end code of the run:
     0          normal end
     -c         normal end with warnings of the one code c
     -300       normal end with warnings of more than one code
     100 + n    input data error n (123: error 23, which prints no p-y curve; the run goes on)
     200 + n    runtime error n; 291: memory ran out, or an internal fault of the engine
     228        a deflection that is not a number
     99, 229    a soil modulus that is not a number
   The runtime message file names the error of every end above 0. */
VGO_API int VGO(void);

#ifdef __cplusplus
}
#endif

#endif
