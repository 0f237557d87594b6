# bash completion for kanaforge-cli

_kanaforge_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    if ((COMP_CWORD == 1)); then
        mapfile -t COMPREPLY < <(compgen -W 'words model generate --help --version' -- "$cur")
        return
    fi

    local command=${COMP_WORDS[1]} options i
    case $command in
        words) options='--sjis --model' ;;
        model) options='--output --svg --model' ;;
        generate) options='--seed --count --fixed --max-source --max --style --sjis --model --novel --unique
            --starts-with --ends-with --contains --excludes --ng-file --no-ng --romaji --long-vowels' ;;
        *) return ;;
    esac
    # After "--" every argument is a file.
    for ((i = 2; i < COMP_CWORD; i++)); do
        if [[ ${COMP_WORDS[i]} == -- ]]; then
            compopt -o filenames
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            return
        fi
    done
    case $prev in
        --max-source)
            mapfile -t COMPREPLY < <(compgen -W 'model input custom' -- "$cur")
            return
            ;;
        --style)
            mapfile -t COMPREPLY < <(compgen -W 'standard natural' -- "$cur")
            return
            ;;
        --seed | --count | --fixed | --max | --starts-with | --ends-with | --contains | --excludes) return ;;
        --long-vowels)
            mapfile -t COMPREPLY < <(compgen -W 'macron ou double' -- "$cur")
            return
            ;;
        --model | --output | --ng-file)
            compopt -o filenames
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            return
            ;;
        --svg)
            compopt -o filenames
            mapfile -t COMPREPLY < <(compgen -d -- "$cur")
            return
            ;;
    esac
    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options -- --help --version" -- "$cur")
        return
    fi
    compopt -o filenames
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
}
complete -F _kanaforge_cli kanaforge-cli
