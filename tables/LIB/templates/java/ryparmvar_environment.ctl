public static class cEnvironment implements java.io.Serializable
{
    private static final long serialVersionUID = 1L;
    private String m_ReturnCode = "";
    private String m_Message = "";

    public cEnvironment()
    {
    }

    public String getReturnCode()
    {
        return m_ReturnCode;
    }

    public void setReturnCode(String value)
    {
        m_ReturnCode = value;
    }

    public String getMessage()
    {
        return m_Message;
    }

    public void setMessage(String value)
    {
        m_Message = value;
    }
}
