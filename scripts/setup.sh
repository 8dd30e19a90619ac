#!/usr/bin/env bash
# Installs the build tools a fresh machine may lack. As root it installs them with apt-get;
# otherwise it names what is missing and how to get it.
set -euo pipefail

need=()
command -v cmake >/dev/null || need+=(cmake)
command -v ninja >/dev/null || need+=(ninja-build)
command -v g++ >/dev/null || need+=(g++)
command -v bison >/dev/null || need+=(bison)
[ -f /usr/src/googletest/CMakeLists.txt ] || need+=(googletest)
[ -d /usr/include/benchmark ] || need+=(libbenchmark-dev)
[ -f /usr/share/zoneinfo/Europe/Berlin ] || need+=(tzdata)
[ -f /usr/share/unicode/UnicodeData.txt ] || need+=(unicode-data)
[ -f /usr/include/histedit.h ] || need+=(libedit-dev)
if [ "${1:-}" = "--m32" ]; then
  # The versioned package: the unversioned one conflicts with the ARM cross compiler. The kernel
  # headers' asm folder, which the unversioned one links for -m32, comes from cmake/m32-include.
  [ -f /usr/lib/gcc/x86_64-linux-gnu/12/32/libstdc++.so ] || need+=(g++-12-multilib)
fi
if [ "${1:-}" = "--fuzz" ]; then
  command -v clang++ >/dev/null || need+=(clang)
  compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null || need+=(libclang-rt-dev)
fi
if [ "${1:-}" = "--arm32" ]; then
  command -v arm-linux-gnueabihf-g++ >/dev/null || need+=(g++-arm-linux-gnueabihf)
  [ -f /usr/arm-linux-gnueabihf/include/stdio.h ] || need+=(libc6-dev-armhf-cross)
  command -v qemu-arm >/dev/null || need+=(qemu-user)
fi
if [ "${1:-}" = "--bench" ]; then
  command -v duk >/dev/null || need+=(duktape)
  command -v mujs >/dev/null || need+=(mujs)
  command -v node >/dev/null || need+=(nodejs)
  [ -x /usr/bin/time ] || need+=(time)
  command -v python3 >/dev/null || need+=(python3)
fi
if [ "${1:-}" = "--format" ]; then
  command -v clang-format >/dev/null || need+=(clang-format)
fi
if [ "${1:-}" = "--docs" ]; then
  command -v doxygen >/dev/null || need+=(doxygen)
fi

[ ${#need[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
  echo "setup: installing ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
else
  echo "setup: missing build tools: ${need[*]}" >&2
  echo "setup: install them with: sudo apt-get install ${need[*]}" >&2
  exit 1
fi
