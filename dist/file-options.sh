# The file names among the options (--keys, --screens, --sound-log) made
# absolute, so that they still name the player's files after the launcher has
# changed to the game folder.
start=$(pwd)
n=$#
while [ "$n" -gt 0 ]; do
  arg=$1
  shift
  n=$((n - 1))
  case "$arg" in
  --keys | --screens | --sound-log)
    set -- "$@" "$arg"
    if [ "$n" -gt 0 ]; then
      value=$1
      shift
      n=$((n - 1))
      case "$value" in /* | "") ;; *) value="$start/$value" ;; esac
      set -- "$@" "$value"
    fi
    ;;
  --keys=* | --screens=* | --sound-log=*)
    value=${arg#*=}
    case "$value" in /* | "") ;; *) value="$start/$value" ;; esac
    set -- "$@" "${arg%%=*}=$value"
    ;;
  *) set -- "$@" "$arg" ;;
  esac
done
